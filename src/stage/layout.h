#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace zelvo {

constexpr int kDesignWidth = 800;
constexpr int kDesignHeight = 580;

// How much the stage is enlarged: 1 as designed, or, with the zoom on, as much as the window
// holds of the 800 × 580 block, the same across and down.
double stageScale(QSize window, bool zoom);

// A design length or rectangle at a scale. Edges are rounded, not sizes, so elements that touch
// at the design size still touch when enlarged.
int scaled(double design, double scale);
QRect scaledRect(const QRect &design, double scale);

// The stage's elements that have a rectangle of their own.
enum class StageElement
{
    Back,
    KText,
    KPhoto,
    No,
    Keteibox,
    Hitbox,
    Noop,
    Title0,
    Result,
    Title1,
    ContBox,
    StartBtn,
    SentakuBtn,
    FullBtn,
    AutoBox,
    KakuBtn,
    ShokaiBtn,
    SetBtn,
    Cwright,
    SoundBtn,
};

// The design rectangle of an element, relative to what carries it: the oval for the prize
// caption, photo, number, badge, characters and opening letter; the control panel for its
// buttons and notice; the window for the rest.
QRect designRect(StageElement element);
// The lettering size in pixels at the design size; 0 for an element without lettering.
double designTextSize(StageElement element);
// The rim of the oval and the icons of the small buttons at the design size.
constexpr double kOvalRim = 3.0;
constexpr int kIconSide = 20;

// Where the re-centred block goes for a window size: the 800-pixel block centred across,
// set 1.3 times the centring offset down so the title band above the stage comes into view.
// Enlarged, the block is laid out as if on a window 1 ÷ scale the size, then scaled up.
struct StageLayout
{
    double scale = 1;
    int h = 0; // centring offsets in design units
    int v = 0;
    QPoint result;  // left, top of the results board
    QPoint back;    // the stage oval (its carried elements follow)
    QPoint contBox; // the control panel (its buttons follow)
    int title1Top = 0;
    int title0Top = 0;
    int title0LeftOffset = 2; // the black shadow sits 2 px right of the coloured title
    QRect mvp;
    int resultHeight = 0; // the board's bottom edge follows the window's
};

StageLayout computeLayout(QSize window, double scale = 1.0);

} // namespace zelvo
