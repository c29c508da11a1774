#pragma once

#include "media/picturecache.h"

#include <QString>

namespace zelvo {

// The fixed roles of msound(0) to msound(4).
enum SoundRole : int
{
    kNumberSpin = 0, // loops while a number spins
    kNumberHit = 1,  // once, when a number is drawn
    kPrizeSpin = 2,  // loops while the prize roulette turns
    kPrizeHit = 3,   // once, when a prize is decided
    kMusic = 4       // background music, looping
};

// What the theme code keeps between calls.
struct MediaState
{
    PictureCache pictures;
    // The missing theme already reported, so that resizing does not report it again.
    QString reportedMissingTheme;
    // The last stretched background and the picture it came from (QImage::cacheKey): the
    // opening and every resize to the same size would otherwise smooth-scale it again.
    qint64 backSourceKey = 0;
    QImage backStretched;
};

} // namespace zelvo
