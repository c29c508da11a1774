#include "support/jpegbytes.h"

#include <QBuffer>
#include <QImageWriter>

namespace zelvo::test {

QByteArray tallerJpeg(const QImage &image, int height, bool progressive)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(95);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    // The frame header: marker, length, precision, then the height in two bytes.
    const qsizetype frame = bytes.indexOf(progressive ? QByteArray("\xFF\xC2") : QByteArray("\xFF\xC0"));
    if (frame < 0)
        return {};
    bytes[frame + 5] = char(height >> 8);
    bytes[frame + 6] = char(height & 0xFF);
    return bytes;
}

} // namespace zelvo::test
