#include "platform/files.h"

#include "platform/textcodec.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace zelvo {

WriteResult writeFileAtomically(const QString &path, const QByteArray &data)
{
    WriteResult result;
    QSaveFile file(path);
    // Unbuffered: a buffered write that fails at flush still lets commit() succeed
    // and rename a truncated file over the old one.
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
#ifdef Q_OS_UNIX
    // The rename lives in the folder: sync it too, or a power cut may undo it.
    const QByteArray dir = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#endif
    result.ok = true;
    return result;
}

WriteResult writeTextFile(const QString &path, const QString &text)
{
    const text::Encoded encoded = text::encode(text);
    WriteResult result = writeFileAtomically(path, encoded.bytes);
    result.lost = encoded.lost;
    return result;
}

TextRead readText(const QString &path)
{
    TextRead r;
    QFile file(path);
    if (!file.exists())
        return r;
    r.status = TextRead::Unreadable;
    if (!file.open(QIODevice::ReadOnly))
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

} // namespace zelvo
