#pragma once

#include "media/picturecache.h"
#include "platform/dialogs_win.h"
#include "platform/eventfolder.h"
#include "platform/media_win.h"
#include "platform/photolane.h"
#include "platform/preferences.h"
#include "platform/random.h"
#include "platform/screensaver.h"
#include "platform/timer.h"

#include <QDateTime>
#include <functional>

namespace zelvo {

// What the stage needs from the machine, in one place so that tests can replace it.
struct Platform
{
    TimerSource *timers = nullptr;
    RandomSource *random = nullptr;
    SoundBackend *sound = nullptr;
    MovieBackend *movies = nullptr;
    Dialogs *dialogs = nullptr;
    Browser *browser = nullptr;
    EventFolder folder;
    // Where the link menu's pages live.
    QString helpFolder;
    // Held while the stage is in full screen; none keeps the desktop's own way.
    ScreenSaver *screenSaver = nullptr;
    // Where prize photos are decoded; none: a worker thread of the stage's own.
    PhotoLane *photoLane = nullptr;
    // The user's own choices; none keeps every one at its default and remembers nothing.
    Preferences *preferences = nullptr;
    // Pictures the start began to decode before the window was made (the theme's first ones);
    // the window takes them over. None: the window begins them itself.
    PictureCache *pictures = nullptr;
    // The wall clock, for the times the draw journal and the draw record keep.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
};

} // namespace zelvo
