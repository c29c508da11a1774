#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace zelvo {

// Every random integer of the program comes from one of these.
class RandomSource
{
public:
    virtual ~RandomSource() = default;
    // A uniform integer in [lo, hi]; lo when the range is empty.
    virtual int uniform(int lo, int hi) = 0;
};

// A uniform integer in [lo, hi] (lo when the range is empty) from uniform 32-bit words, without
// bias: the word times the range's size, high half taken, low halves that would favour some
// values rejected (after Lemire). One word nearly always does.
int uniformFromWords(int lo, int hi, const std::function<std::uint32_t()> &word);

// The operating system's generator, read a block at a time so that a spin step costs no
// system call, mapped to a range by uniformFromWords. For one thread: the block is not locked.
class SystemRandom : public RandomSource
{
public:
    int uniform(int lo, int hi) override;

private:
    std::uint32_t next();
    void refill();

    static constexpr int kBlockWords = 64;
    std::array<std::uint32_t, kBlockWords> m_block{};
    // Words of the block not handed out yet; each word is used once.
    int m_left = 0;
};

} // namespace zelvo
