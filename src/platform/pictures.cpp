/*
 * Reads picture headers to estimate the memory a decode will need. For a JPEG it parses the frame
 * header to tell baseline from progressive. It also opens files through openRegularFile and loads
 * pictures unless tooLargeToDecode refuses their size. AppPictures caches pictures from the
 * program's resources by name.
 */
#include "platform/pictures.h"

#include "platform/eventfolder.h"
#include "platform/files.h"

#include <QFile>
#include <QImageReader>
#include <QScopeGuard>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvo {

namespace {

struct JpegFrame
{
    bool progressive = false;
    qint64 coefficientBytes = 0;
};

// The frame header of a JPEG: whether it is progressive and how many bytes its coefficients
// take (what libjpeg buffers for a progressive picture). Nothing when device holds no JPEG.
std::optional<JpegFrame> jpegFrame(QIODevice *device)
{
    char c = 0;
    const auto byte = [&]() -> int { return device->getChar(&c) ? int(uchar(c)) : -1; };
    // The file must open with the JPEG start-of-image marker, FF D8.
    if (byte() != 0xFF || byte() != 0xD8)
        return std::nullopt;
    // The 4096 cap ends the scan on a file of endless tiny segments.
    for (int segments = 0; segments < 4096; ++segments) {
        int marker = byte();
        while (marker >= 0 && marker != 0xFF)
            marker = byte();
        // A run of FF bytes is fill; the byte after the run is the marker.
        while (marker == 0xFF)
            marker = byte();
        // Reaching end of image or start of scan before any frame header means there is no size to
        // read.
        if (marker < 0 || marker == 0xD9 || marker == 0xDA)
            return std::nullopt;
        // These markers carry no length field, so the scan moves straight on.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8))
            continue;
        const int high = byte();
        const int low = byte();
        if (high < 0 || low < 0 || (high << 8 | low) < 2)
            return std::nullopt;
        const int length = (high << 8 | low) - 2;
        // Frame headers are C0–CF; C4, C8 and CC in that range are not frames.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (!frame) {
            if (!device->seek(device->pos() + length))
                return std::nullopt;
            continue;
        }
        const QByteArray f = device->read(length);
        if (f.size() < 6)
            return std::nullopt;
        // Bytes past the end read as 0, so a truncated component list adds nothing instead of
        // reading out of range.
        const auto at = [&](int i) { return i < f.size() ? int(uchar(f.at(i))) : 0; };
        const qint64 height = at(1) << 8 | at(2);
        const qint64 width = at(3) << 8 | at(4);
        const int components = at(5);
        int hMax = 1;
        int vMax = 1;
        for (int i = 0; i < components; ++i) {
            // Each component's sampling byte holds the horizontal factor in its high nibble and
            // the vertical factor in its low nibble.
            hMax = std::max(hMax, at(7 + 3 * i) >> 4);
            vMax = std::max(vMax, at(7 + 3 * i) & 15);
        }
        JpegFrame result;
        result.progressive = marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
        // Example: a 1000 × 800 picture in 4:2:0 has hMax = vMax = 2, giving 63 MCU columns and 50
        // rows. That makes Y 1,612,800 bytes and Cb and Cr 403,200 each, 2,419,200 bytes in all.
        const qint64 mcuColumns = (width + 8 * hMax - 1) / (8 * hMax);
        const qint64 mcuRows = (height + 8 * vMax - 1) / (8 * vMax);
        for (int i = 0; i < components; ++i) {
            const int h = std::max(1, at(7 + 3 * i) >> 4);
            const int v = std::max(1, at(7 + 3 * i) & 15);
            // 64 coefficients of two bytes per 8 × 8 block.
            result.coefficientBytes += mcuColumns * h * mcuRows * v * 128;
        }
        return result;
    }
    return std::nullopt;
}

} // namespace

qint64 partialDecodeBytes(QIODevice *device, const QSize &size)
{
    // This is the whole picture at 4 bytes a pixel, for example 1000 × 800 giving 3,200,000. A
    // negative dimension counts as 0.
    const qint64 whole = qint64(std::max(0, size.width())) * std::max(0, size.height()) * 4;
    // A sequential device cannot seek back after parsing, so the full estimate stands.
    if (!device || device->isSequential())
        return whole;
    const qint64 start = device->pos();
    // The guard restores the caller's position on every return, including failure.
    const auto back = qScopeGuard([&] { device->seek(start); });
    const std::optional<JpegFrame> frame = jpegFrame(device);
    if (!frame)
        return whole;
    // A baseline JPEG holds a band of rows and the picture it produces.
    return frame->progressive ? frame->coefficientBytes : qint64(std::max(0, size.width())) * 16 * 4;
}

PictureHeader readPictureHeader(QIODevice *device)
{
    PictureHeader header;
    if (!device)
        return header;
    const qint64 start = device->pos();
    {
        // The scope destroys the reader before the seek back. Turning off auto-transform gives the
        // size as stored, unrotated.
        QImageReader probe(device);
        probe.setAutoTransform(false);
        header.size = probe.size();
    }
    device->seek(start);
    header.partialDecodeBytes = partialDecodeBytes(device, header.size);
    return header;
}

std::unique_ptr<QFile> openRegularFile(const QString &path)
{
    auto file = std::make_unique<QFile>();
    // An empty path is refused before any open is tried.
    if (path.isEmpty() || !openRegularFile(*file, path))
        return nullptr;
    return file;
}

QImage whiteToTransparent(const QImage &image)
{
    if (image.isNull())
        return image;
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            // The mask ignores alpha, so any pure white pixel becomes fully transparent, whatever
            // its alpha.
            if ((line[x] & 0x00FFFFFF) == 0x00FFFFFF)
                line[x] = 0;
        }
    }
    return out;
}

QImage loadPicture(const QString &path)
{
    QImageReader reader(path);
    reader.setAutoTransform(false);
    if (tooLargeToDecode(reader.size()))
        return {};
    QImage image = reader.read();
    return image;
}

QImage AppPictures::get(const QString &name)
{
    auto it = m_cache.constFind(name);
    if (it != m_cache.constEnd())
        return *it;
    QImage image = loadPicture(QStringLiteral(":/pictures/") + name);
    // A null image is not cached, so a missing picture is looked up again on every call.
    if (image.isNull())
        return image;
    if (name == QStringLiteral("kete.gif"))
        image = whiteToTransparent(image);
    m_cache.insert(name, image);
    return image;
}

} // namespace zelvo
