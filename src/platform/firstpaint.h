// The start-up benchmark's measuring point: the line a program prints on stderr when its first
// frame is on screen, "first-paint <steady clock ns> <process CPU ns>". The stage prints it with
// ZELVO_TRACE_FIRST_PAINT set, and so does the bare reference window, in the same words.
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
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    std::fprintf(stderr, "first-paint %lld %lld\n", static_cast<long long>(ns),
                 static_cast<long long>(cpu.tv_sec) * 1000000000LL + cpu.tv_nsec);
    std::fflush(stderr);
}

} // namespace zelvo
