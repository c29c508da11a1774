#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace zelvo::browser {

// The theme browser's miniatures: each one shows the stage as a full-screen window of the
// main screen's size would, 80 pixels high, with a 20-pixel band for the theme's name.
struct ThumbnailGeometry
{
    int tw = 0;       // thumbnail width: the screen's proportions at a height of 80
    int columns = 1;  // N: thumbnails across the browser
    double scale = 0; // L = 80 / screen height

    // The browser's size for n themes, from its width when it opened.
    QSize windowSize(int themes) const;
    // The same, no taller than maxHeight: the room the screen leaves for the window.
    QSize windowSize(int themes, int maxHeight) const;
    // What the thumbnails cover, from the browser's top-left corner to the right edge of the
    // last column and the bottom edge of the last row.
    QSize contentSize(int themes) const;
    // Whether the thumbnails reach under the row of buttons in a browser this high: rows are
    // 105 apart while the window grows by 100 a row, so from the eleventh row on they do.
    bool overflows(int themes, int windowHeight) const;
    // Where thumbnail i (from 0) goes inside the browser.
    QPoint place(int index) const;
    // The board miniature for a box.jpg of this size, and the stage oval.
    QRect board(QSize boxSize) const;
    QRect oval() const;
    // A full-screen length in the miniature, its integer part.
    int scaled(double length) const;

    QSize screen;
};

inline constexpr int kThumbnailHeight = 100;
inline constexpr int kPictureHeight = 80;
inline constexpr int kNameBaseline = 92;
// The row of buttons and labels along the bottom edge: its top stands this far above it.
inline constexpr int kButtonRowHeight = 34;

ThumbnailGeometry thumbnailGeometry(QSize screen, int browserWidth);

} // namespace zelvo::browser
