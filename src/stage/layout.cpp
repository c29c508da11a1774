/*
 * Fits the stage's fixed design coordinates into a window of any size. stageScale picks one
 * uniform factor, designRect and designTextSize give each element's rectangle and text size at
 * design size, and scaled and scaledRect carry them to window pixels. computeLayout first works in
 * design units, centring the block by the offsets h and v, and only then scales the positions.
 */
#include "stage/layout.h"

#include <algorithm>
#include <cmath>

namespace zelvo {

double stageScale(QSize window, bool zoom)
{
    // With zoom off, or a window with no area, the stage stays at design size. Otherwise the
    // smaller ratio makes the whole block fit, leaving a margin along the other axis.
    if (!zoom || window.width() <= 0 || window.height() <= 0)
        return 1.0;
    return std::min(double(window.width()) / kDesignWidth, double(window.height()) / kDesignHeight);
}

int scaled(double design, double scale)
{
    // Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    return int(std::lround(design * scale));
}

QRect scaledRect(const QRect &design, double scale)
{
    if (scale == 1.0)
        return design;
    // Edges are scaled rather than the size, so rectangles that touch at design size still touch.
    // For example, x 14 and width 420 at scale 1.5 give left 21, right 651 and width 630. A size
    // that rounds to nothing is kept at 1.
    const int left = scaled(design.x(), scale);
    const int top = scaled(design.y(), scale);
    const int right = scaled(design.x() + design.width(), scale);
    const int bottom = scaled(design.y() + design.height(), scale);
    return QRect(left, top, std::max(1, right - left), std::max(1, bottom - top));
}

QRect designRect(StageElement element)
{
    switch (element) {
    case StageElement::Back:
        return {14, 15, 420, 420};
    case StageElement::KText:
        return {0, 313, 420, 107};
    case StageElement::KPhoto:
        return {68, 107, 280, 200};
    case StageElement::No:
        return {0, 98, 420, 315};
    case StageElement::Keteibox:
        return {107, 5, 204, 123};
    case StageElement::Hitbox:
        return {90, 292, 240, 130};
    case StageElement::Noop:
        return {7, 93, 408, 319};
    case StageElement::Title0:
        return {0, 592, 800, 84};
    case StageElement::Result:
        return {454, 14, 340, 557};
    case StageElement::Title1:
        return {-6, 592, 800, 84};
    case StageElement::ContBox:
        return {14, 441, 420, 130};
    case StageElement::StartBtn:
        return {10, 8, 310, 50};
    case StageElement::SentakuBtn:
        return {10, 72, 224, 32};
    case StageElement::FullBtn:
        return {355, 80, 24, 24};
    case StageElement::AutoBox:
        return {327, 8, 80, 24};
    case StageElement::KakuBtn:
        return {327, 34, 80, 24};
    case StageElement::ShokaiBtn:
        return {240, 72, 80, 32};
    case StageElement::SetBtn:
        return {327, 80, 24, 24};
    case StageElement::Cwright:
        return {3, 113, 415, 17};
    case StageElement::SoundBtn:
        return {383, 80, 24, 24};
    }
    // Only a value outside the listed elements gets here, and it yields an empty rectangle.
    return {};
}

double designTextSize(StageElement element)
{
    switch (element) {
    case StageElement::KText:
        return 28;
    case StageElement::No:
    case StageElement::Noop:
        return 200;
    case StageElement::Title0:
    case StageElement::Title1:
        return 80;
    case StageElement::StartBtn:
    case StageElement::SentakuBtn:
        return 16;
    case StageElement::AutoBox:
    case StageElement::KakuBtn:
    case StageElement::ShokaiBtn:
        return 12;
    case StageElement::FullBtn:
    case StageElement::SetBtn:
    case StageElement::Cwright:
    case StageElement::SoundBtn:
        return 11;
    // Every element not listed, such as Back, KPhoto or Result, gets 0.
    default:
        return 0;
    }
}

StageLayout computeLayout(QSize window, double scale)
{
    // A zero, negative or NaN scale falls back to 1, so the divisions below never divide by zero.
    if (!(scale > 0))
        scale = 1.0;
    StageLayout l;
    l.scale = scale;
    // The window as the design-size block sees it.
    // Rounded to a millionth, so that 1280 ÷ (800 ÷ 580) is 928, not 927.99999.
    auto unscaled = [scale](int length) { return std::round(length / scale * 1e6) / 1e6; };
    const double width = unscaled(window.width());
    const double height = unscaled(window.height());
    // Integer parts truncate toward zero, also for windows below the design size.
    l.h = int((width - kDesignWidth) / 2.0);
    l.v = int((height - kDesignHeight) / 2.0 * 1.3);
    auto at = [scale](int x, int y) { return QPoint(scaled(x, scale), scaled(y, scale)); };
    l.result = at(l.h + 455, l.v + 16);
    l.back = at(l.h + 20, l.v + 14);
    l.contBox = at(l.h + 20, l.v + 450);
    l.title1Top = scaled(l.v + 14 - 100, scale);
    l.title0Top = scaled(l.v + 14 - 98, scale);
    l.title0LeftOffset = scaled(2, scale);
    // This rectangle is in window pixels and is never scaled; it overhangs the window on every
    // side.
    l.mvp = QRect(-1, -1, window.width() + 30, window.height() + 20);
    // 557 high at the design size, its bottom edge as far above the window's as there.
    const double bottom = l.v + 16 + 557 + (height - kDesignHeight);
    // At scale 1 the list grows by the spare height in whole pixels. Otherwise the scaled bottom
    // minus the scaled top gives the height, rounded at the edges as scaledRect does.
    l.resultHeight =
        scale == 1.0 ? 557 + (window.height() - kDesignHeight) : scaled(bottom, scale) - l.result.y();
    return l;
}

} // namespace zelvo
