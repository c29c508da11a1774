#include "themes/browsergeometry.h"

#include <algorithm>
#include <cmath>

namespace zelvo::browser {

namespace {

// The stage's full-screen layout offsets: the 800 × 580 design block centred across and set
// 1.3 times its centring offset down.
double stageLeft(int screenWidth)
{
    return (screenWidth - 800) / 2.0;
}

double stageTop(int screenHeight)
{
    return (screenHeight - 580) / 2.0 * 1.3;
}

int floorDiv(int a, int b)
{
    return int(std::floor(double(a) / double(b)));
}

} // namespace

ThumbnailGeometry thumbnailGeometry(QSize screen, int browserWidth)
{
    ThumbnailGeometry g;
    g.screen = screen;
    const int sh = std::max(1, screen.height());
    g.tw = std::max(1, int(double(screen.width()) * kPictureHeight / sh));
    // A browser too narrow for one column still shows its thumbnails, one under another.
    g.columns = std::max(1, floorDiv(browserWidth - 40, g.tw + 10));
    g.scale = double(kPictureHeight) / sh;
    return g;
}

QSize ThumbnailGeometry::windowSize(int themes) const
{
    const int a = tw + 10;
    const int width = a * columns + 30;
    const int rows = floorDiv(themes - 1, columns) + 1;
    return {width, rows * 100 + 90};
}

QSize ThumbnailGeometry::windowSize(int themes, int maxHeight) const
{
    const QSize size = windowSize(themes);
    // Never below the empty browser: its buttons stay whole on the smallest screen.
    return {size.width(), std::min(size.height(), std::max(maxHeight, windowSize(0).height()))};
}

QSize ThumbnailGeometry::contentSize(int themes) const
{
    const int width = (tw + 10) * columns + 10;
    if (themes <= 0)
        return {width, 0};
    return {width, place(themes - 1).y() + kThumbnailHeight};
}

bool ThumbnailGeometry::overflows(int themes, int windowHeight) const
{
    return contentSize(themes).height() > windowHeight - kButtonRowHeight;
}

QPoint ThumbnailGeometry::place(int index) const
{
    return {(index % columns) * (tw + 10) + 20, int(105 * floorDiv(index, columns) + 10)};
}

int ThumbnailGeometry::scaled(double length) const
{
    // 80 × length ÷ height rather than L × length: a whole result stays whole.
    return int(kPictureHeight * length / std::max(1, screen.height()));
}

QRect ThumbnailGeometry::board(QSize boxSize) const
{
    return {scaled(stageLeft(screen.width()) + 455), scaled(stageTop(screen.height()) + 16),
            scaled(boxSize.width()), scaled(boxSize.height())};
}

QRect ThumbnailGeometry::oval() const
{
    const int s = scaled(420);
    return {scaled(stageLeft(screen.width()) + 20), scaled(stageTop(screen.height()) + 14), s, s};
}

} // namespace zelvo::browser
