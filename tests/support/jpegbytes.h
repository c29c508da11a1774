#pragma once

#include <QByteArray>
#include <QImage>

namespace zelvo::test {

// A JPEG of image whose header claims height rows: decoders fill the rows its data lacks, so
// a picture of a hundred megapixels costs a test the memory of a small one.
QByteArray tallerJpeg(const QImage &image, int height, bool progressive);

} // namespace zelvo::test
