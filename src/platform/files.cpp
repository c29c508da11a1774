#include "platform/files.h"

#include "platform/eventfolder.h"

#include "platform/textcodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zelvo {

namespace {

// The temporary's name beside the file it becomes: hidden, so that a folder listing (the
// prize folder's) never takes it for one of the event's files.
constexpr QLatin1StringView kTemporaryMark(".zelvo-");
constexpr int kTemporaryLetters = 6;

QString temporaryName(const QString &fileName)
{
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString name = u'.' + fileName + kTemporaryMark;
    for (int i = 0; i < kTemporaryLetters; ++i)
        name += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)]);
    return name;
}

#ifdef Q_OS_UNIX
QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Nothing, a regular file, or something else (a link, a FIFO, a folder, a device).
enum class Occupant
{
    None,
    Regular,
    Other,
};

Occupant occupant(const QByteArray &path, struct stat &st, int &error)
{
    if (::lstat(path.constData(), &st) == 0)
        return S_ISREG(st.st_mode) ? Occupant::Regular : Occupant::Other;
    error = errno;
    return Occupant::None;
}

bool writeAll(int fd, const QByteArray &data, int &error)
{
    const char *p = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}
#endif

} // namespace

#ifdef Q_OS_UNIX
WriteResult writeFileAtomically(const QString &path, const QByteArray &data)
{
    WriteResult result;
    const QFileInfo info(path);
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    // Only a regular file is replaced: a link is neither followed (its target may be anywhere)
    // nor destroyed, and a FIFO or device is left alone too.
    struct stat st;
    int error = 0;
    const Occupant before = occupant(target, st, error);
    if (before == Occupant::Other) {
        result.error = kNotRegularFileError;
        return result;
    }
    if (before == Occupant::None && error != ENOENT) {
        result.error = systemError(error);
        return result;
    }

    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 64 && fd < 0; ++attempt) {
        temporary = QFile::encodeName(QDir(info.absolutePath()).filePath(temporaryName(info.fileName())));
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            result.error = systemError(errno);
            return result;
        }
    }
    if (fd < 0) {
        result.error = systemError(EEXIST);
        return result;
    }
    auto fail = [&](int why) {
        ::unlink(temporary.constData());
        result.error = systemError(why);
        return result;
    };
    if (before == Occupant::Regular)
        ::fchmod(fd, st.st_mode & 07777); // the operator's permissions stay
    bool written = writeAll(fd, data, error);
    // A file system that cannot sync (some network and FUSE ones) still wrote the file.
    if (written && ::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) {
        written = false;
        error = errno;
    }
    if (!written) {
        ::close(fd);
        return fail(error);
    }
    if (::close(fd) != 0)
        return fail(errno);
    // Something put in the file's place meanwhile is left alone as well.
    if (occupant(target, st, error) == Occupant::Other) {
        ::unlink(temporary.constData());
        result.error = kNotRegularFileError;
        return result;
    }
    if (::rename(temporary.constData(), target.constData()) != 0)
        return fail(errno);
    // The rename lives in the folder: sync it too, or a power cut may undo it.
    const QByteArray dir = QFile::encodeName(info.absolutePath());
    const int dirFd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    result.ok = true;
    return result;
}
#else
WriteResult writeFileAtomically(const QString &path, const QByteArray &data)
{
    WriteResult result;
    if (QFileInfo(path).isSymLink() || (QFileInfo::exists(path) && !QFileInfo(path).isFile())) {
        result.error = kNotRegularFileError;
        return result;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        result.error = file.errorString();
        return result;
    }
    if (file.write(data) != data.size() || file.error() != QFileDevice::NoError) {
        result.error = file.error() != QFileDevice::NoError
                           ? file.errorString()
                           : QStringLiteral("the file could not be written whole");
        file.cancelWriting();
        return result;
    }
    if (!file.commit()) {
        result.error = file.errorString();
        return result;
    }
    result.ok = true;
    return result;
}
#endif

WriteResult writeTextFile(const QString &path, const QString &text)
{
    const text::Encoded encoded = text::encode(text);
    WriteResult result = writeFileAtomically(path, encoded.bytes);
    result.lost = encoded.lost;
    return result;
}

bool openRegularFile(QFile &file, const QString &path, bool followLinks)
{
#ifdef Q_OS_UNIX
    // Non-blocking, so that opening a FIFO with no writer returns at once; the type is then
    // checked on what was opened, so nothing can be swapped in between.
    const int fd = ::open(nativePath(path).constData(),
                          O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (followLinks ? 0 : O_NOFOLLOW));
    if (fd < 0)
        return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
#else
    file.setFileName(path);
    return QFileInfo(path).isFile() && (followLinks || !QFileInfo(path).isSymLink()) &&
           file.open(QIODevice::ReadOnly);
#endif
}

TextRead readText(const QString &path)
{
    TextRead r;
    QFile file;
    if (!QFileInfo::exists(path))
        return r;
    r.status = TextRead::Unreadable;
    if (!openRegularFile(file, path))
        return r;
    if (file.size() > kMaxTextFileBytes) {
        r.status = TextRead::TooLarge;
        return r;
    }
    // Read one byte past the limit: a size the file system reports may not be the whole story.
    const QByteArray bytes = file.read(kMaxTextFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return r;
    if (bytes.size() > kMaxTextFileBytes) {
        r.status = TextRead::TooLarge;
        return r;
    }
    r.status = TextRead::Read;
    r.text = text::decode(bytes);
    return r;
}

std::optional<QString> readTextFile(const QString &path)
{
    TextRead r = readText(path);
    if (r.status != TextRead::Read)
        return std::nullopt;
    return std::move(r.text);
}

bool isStaleTemporaryName(const QString &name)
{
    static const QRegularExpression form(
        QStringLiteral("^\\..+\\.zelvo-[A-Za-z0-9]{%1}$").arg(kTemporaryLetters));
    return form.match(name).hasMatch();
}

int removeStaleTemporaries(const QString &folder)
{
    int removed = 0;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &entry : entries) {
        // Regular files of our own form only: a link of that name is not ours to remove.
        if (!entry.isSymLink() && entry.isFile() && isStaleTemporaryName(entry.fileName()) &&
            QFile::remove(entry.absoluteFilePath()))
            ++removed;
    }
    return removed;
}

} // namespace zelvo
