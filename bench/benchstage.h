// The stage's seams that a benchmark does not measure, as the tests' recording doubles; the
// timers, the random numbers and the event folder stay the benchmark's own.
#pragma once

#include "platform/platform_win.h"
#include "support/fakes.h"

namespace zelvo::bench {

struct QuietSeams
{
    Platform platform(TimerSource *timers, RandomSource *random, const QString &folder)
    {
        Platform p;
        p.timers = timers;
        p.random = random;
        p.sound = &sound;
        p.movies = &movies;
        p.dialogs = &dialogs;
        p.browser = &browser;
        p.folder = EventFolder(folder);
        return p;
    }

    test::FakeSoundBackend sound;
    test::FakeMovieBackend movies;
    test::RecordingDialogs dialogs;
    test::RecordingBrowser browser;
};

} // namespace zelvo::bench
