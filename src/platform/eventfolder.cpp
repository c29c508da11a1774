/*
 * Converts file names between disk bytes and QString and lists folders by their raw bytes. A name
 * that is not valid UTF-8 becomes text in which each byte from 0x80 up is held as U+DC00 plus the
 * byte. nativePath() turns such text back into bytes. child() swaps the deepest such folder on a
 * path for a /proc/self/fd handle kept open by FolderHandles, so that APIs taking text paths can
 * reach the files.
 */
#include "platform/eventfolder.h"

#include "platform/textcodec.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QStringDecoder>
#include <algorithm>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvo {

namespace {

constexpr char16_t kByteBase = 0xDC00;

bool isDiskByte(QChar c)
{
    return c.unicode() >= 0xDC80 && c.unicode() <= 0xDCFF;
}

// Folders whose names are not UTF-8, held open for the rest of the run: libraries that take a
// path as text (pictures, sounds, movies) reach the files inside as "/proc/self/fd/N/name".
// There are as many as such theme folders are used, a handful.
class FolderHandles
{
public:
    // A held handle is reused only while the path still names the same folder (same device and
    // inode); otherwise the folder now there is opened. Returns empty when the path is not a
    // folder or the open fails.
    QString pathOf(const QByteArray &native)
    {
        QMutexLocker lock(&m_mutex);
        struct stat now;
        if (::stat(native.constData(), &now) != 0 || !S_ISDIR(now.st_mode))
            return {};
        auto it = m_fds.find(native);
        if (it != m_fds.end()) {
            struct stat held;
            if (::fstat(*it, &held) == 0 && held.st_dev == now.st_dev && held.st_ino == now.st_ino)
                return handlePath(*it);
            // Replaced since: hold the folder that is there now.
            ::close(*it);
            m_fds.erase(it);
        }
        // O_PATH gives a handle for reaching entries through the path, not for reading the folder.
        const int fd = ::open(native.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return {};
        m_fds.insert(native, fd);
        return handlePath(fd);
    }

private:
    static QString handlePath(int fd) { return QStringLiteral("/proc/self/fd/") + QString::number(fd); }

    QMutex m_mutex;
    QHash<QByteArray, int> m_fds;
};

FolderHandles &folderHandles()
{
    // A single instance per process, created on first use.
    static FolderHandles handles;
    return handles;
}

} // namespace

QString nameFromDisk(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    // Strict decoding: any invalid sequence makes the whole name fall back to per-byte mapping.
    if (!utf8.hasError())
        return text;
    QString kept;
    kept.reserve(bytes.size());
    for (char c : bytes)
        kept.append(QChar(char16_t(uchar(c) < 0x80 ? uchar(c) : kByteBase + uchar(c))));
    return kept;
}

bool hasDiskBytes(const QString &path)
{
    return std::any_of(path.begin(), path.end(), isDiskByte);
}

QByteArray nativePath(const QString &path)
{
    if (!hasDiskBytes(path))
        return QFile::encodeName(path);
    QByteArray out;
    qsizetype run = 0;
    // The loop runs to i == size so the last run of ordinary text is flushed; "a/", U+DC93, "b"
    // gives encodeName("a/"), byte 0x93, encodeName("b").
    for (qsizetype i = 0; i <= path.size(); ++i) {
        if (i < path.size() && !isDiskByte(path.at(i)))
            continue;
        out.append(QFile::encodeName(path.mid(run, i - run)));
        if (i < path.size())
            out.append(char(path.at(i).unicode() - kByteBase));
        run = i + 1;
    }
    return out;
}

EventFolder::EventFolder(const QString &path) : m_dir(path) {}

QString EventFolder::child(const QString &relative) const
{
    const QString path = m_dir.absoluteFilePath(relative);
    if (!hasDiskBytes(path))
        return path;
    // The last folder on the way whose name is not UTF-8; a file's own name stays as it is.
    const qsizetype lastSlash = path.lastIndexOf(u'/');
    qsizetype last = -1;
    // Only the part before the last slash is scanned, so a disk byte in the file's own name is
    // left as it is.
    for (qsizetype i = 0; i < lastSlash; ++i) {
        if (isDiskByte(path.at(i)))
            last = i;
    }
    if (last < 0)
        return path;
    // Cuts at the slash that ends that folder's name: ".../theme/" U+DC93 "x/back.jpg" becomes
    // "/proc/self/fd/N/back.jpg".
    const qsizetype cut = path.indexOf(u'/', last);
    const QString handle = folderHandles().pathOf(nativePath(path.left(cut)));
    // Falls back to the plain path when no handle could be opened.
    return handle.isEmpty() ? path : handle + path.mid(cut);
}

bool EventFolder::exists(const QString &relative) const
{
    struct stat st;
    // An empty relative path is refused rather than naming the folder itself; stat follows
    // symbolic links.
    return !relative.isEmpty() && ::stat(nativePath(child(relative)).constData(), &st) == 0;
}

bool EventFolder::isFolder(const QString &relative) const
{
    struct stat st;
    return !relative.isEmpty() && ::stat(nativePath(child(relative)).constData(), &st) == 0 &&
           S_ISDIR(st.st_mode);
}

std::vector<FolderEntry> EventFolder::list(const QString &relative) const
{
    std::vector<FolderEntry> entries;
    // By bytes: Qt's own listing leaves out the names it cannot decode.
    DIR *dir = ::opendir(nativePath(child(relative)).constData());
    if (!dir)
        return entries;
    const int fd = ::dirfd(dir);
    while (const dirent *d = ::readdir(dir)) {
        const QByteArray bytes(d->d_name);
        if (bytes == "." || bytes == "..")
            continue;
        FolderEntry e;
        e.onDisk = nameFromDisk(bytes);
        // CP932 decoding is used only for names that were not UTF-8.
        e.name = hasDiskBytes(e.onDisk) ? text::decodeCp932(bytes) : e.onDisk;
        e.hidden = bytes.startsWith('.');
        struct stat st;
        // fstatat resolves the name relative to the open folder and follows links, so a link to a
        // folder counts as a folder.
        e.isFolder = ::fstatat(fd, d->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
        entries.push_back(std::move(e));
    }
    ::closedir(dir);
    // QString's < compares UTF-16 code units, so "10-" sorts before "2-".
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry &a, const FolderEntry &b) { return a.name < b.name; });
    return entries;
}

} // namespace zelvo
