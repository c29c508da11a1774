#pragma once

#include "platform/random.h"

#include <QByteArray>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace zelvo::fuzz {

// The input's bytes, read from the front for choices and handed out whole for text.
class Input
{
public:
    Input(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}

    bool empty() const { return m_pos >= m_size; }
    uint8_t byte() { return empty() ? 0 : m_data[m_pos++]; }
    int number(int lo, int hi)
    {
        const uint32_t word = uint32_t(byte()) | uint32_t(byte()) << 8;
        return hi <= lo ? lo : lo + int(word % uint32_t(hi - lo + 1));
    }
    // The next n bytes (fewer at the end).
    QByteArray take(size_t n)
    {
        n = std::min(n, m_size - m_pos);
        const QByteArray out(reinterpret_cast<const char *>(m_data + m_pos), qsizetype(n));
        m_pos += n;
        return out;
    }
    // What is left, as bytes.
    QByteArray rest()
    {
        const QByteArray out(reinterpret_cast<const char *>(m_data + m_pos), qsizetype(m_size - m_pos));
        m_pos = m_size;
        return out;
    }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// Dice that roll what the input says; with outOfRange, now and then just outside the range,
// as only a broken die would (for callers that promise to hold such a roll in range).
class InputDice : public RandomSource
{
public:
    InputDice(Input &in, bool outOfRange) : m_in(in), m_outOfRange(outOfRange) {}
    int uniform(int lo, int hi) override
    {
        if (m_outOfRange && m_in.byte() == 0xFF) {
            // Just outside the range, on whichever side there is room.
            const qint64 above = qint64(hi) + 1 + m_in.byte();
            const qint64 below = qint64(lo) - 1;
            if (above <= std::numeric_limits<int>::max())
                return int(above);
            return below >= std::numeric_limits<int>::min() ? int(below) : lo;
        }
        return m_in.number(lo, hi);
    }

private:
    Input &m_in;
    bool m_outOfRange;
};

// A broken property is a finding: say which, and stop as a crash would.
#define ZELVO_FUZZ_CHECK(condition)                                                                          \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "property failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__);           \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)

} // namespace zelvo::fuzz
