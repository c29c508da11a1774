// The start-up benchmark's measuring point: the line a program prints on stderr when its first
// frame is on screen, "first-paint <steady clock ns> <process CPU ns> <GUI thread CPU ns>". The stage prints
// it with ZELVO_TRACE_FIRST_PAINT set, and so does the bare reference window, in the same words.
#pragma once

#include <chrono>
#include <cstdio>
#include <ctime>

namespace zelvo {

inline void printFirstPaint()
{
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count();
    auto cpuNs = [](clockid_t clock) {
        timespec t{};
        clock_gettime(clock, &t);
        return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
    };
    std::fprintf(stderr, "first-paint %lld %lld %lld\n", static_cast<long long>(ns),
                 cpuNs(CLOCK_PROCESS_CPUTIME_ID), cpuNs(CLOCK_THREAD_CPUTIME_ID));
    std::fflush(stderr);
}

} // namespace zelvo
