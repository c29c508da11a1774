#pragma once

#include <QHash>
#include <QImage>
#include <QString>
#include <memory>

class QFile;
class QIODevice;

namespace zelvo {

// White pixels become transparent: how theme characters and the badge are drawn.
QImage whiteToTransparent(const QImage &image);

// Pictures beyond this many pixels are refused: decoding one would take more memory and
// time than a stage may (a decoding bomb, or a file whose header lies).
constexpr qint64 kMaxPicturePixels = 64LL * 1024 * 1024;
inline bool tooLargeToDecode(QSize size)
{
    return size.isValid() && qint64(size.width()) * size.height() > kMaxPicturePixels;
}

// What a decoder must hold in memory at once to read part of a picture or read it at a
// reduced scale. A baseline JPEG streams row by row, so any size costs next to nothing; a
// progressive JPEG holds every coefficient of the whole picture; other formats decode whole.
// The device is left where it was.
qint64 partialDecodeBytes(QIODevice *device, const QSize &size);
// The picture's size and partialDecodeBytes, from its header; the device is left where it was.
// Call it before a QImageReader reads from the device: the reader keeps its own place in it.
struct PictureHeader
{
    QSize size;
    qint64 partialDecodeBytes = 0;
};
PictureHeader readPictureHeader(QIODevice *device);
// More than this for one picture would exhaust the memory of a small machine.
constexpr qint64 kMaxDecodeBytes = 256LL * 1024 * 1024;

// The file opened for reading only when it is a regular file, without ever waiting on it:
// a FIFO or a device named like a picture would block an open or a read for ever.
std::unique_ptr<QFile> openRegularFile(const QString &path);

// Opens a picture file; a null image when it is missing or cannot be decoded. Refuses
// pictures so large that decoding them would stall the stage.
QImage loadPicture(const QString &path);

// The application's own pictures, loaded on first use and kept; a missing one is
// looked for again at the next use.
class AppPictures
{
public:
    QImage get(const QString &name);

private:
    QHash<QString, QImage> m_cache;
};

} // namespace zelvo
