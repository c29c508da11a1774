#include "platform/random.h"

#include <cerrno>
#include <random>

#if defined(__linux__)
#include <sys/random.h>
#endif

namespace zelvo {

int uniformFromWords(int lo, int hi, const std::function<std::uint32_t()> &word)
{
    if (hi <= lo)
        return lo;
    // The count of values, in 32 bits: 0 stands for all 2^32 of them.
    const auto span = std::uint32_t(std::int64_t(hi) - std::int64_t(lo) + 1);
    std::uint32_t x = word();
    if (span == 0)
        return int(std::int64_t(lo) + x);
    // x * span / 2^32 is uniform once the low halves below 2^32 mod span are thrown away.
    std::uint64_t m = std::uint64_t(x) * span;
    if (std::uint32_t(m) < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (std::uint32_t(m) < threshold) {
            x = word();
            m = std::uint64_t(x) * span;
        }
    }
    return int(std::int64_t(lo) + std::int64_t(m >> 32));
}

int SystemRandom::uniform(int lo, int hi)
{
    return uniformFromWords(lo, hi, [this] { return next(); });
}

std::uint32_t SystemRandom::next()
{
    if (m_left == 0)
        refill();
    const std::uint32_t x = m_block[kBlockWords - m_left];
    // A word handed out does not stay in memory.
    m_block[kBlockWords - m_left] = 0;
    --m_left;
    return x;
}

void SystemRandom::refill()
{
    auto *bytes = reinterpret_cast<unsigned char *>(m_block.data());
    const std::size_t want = sizeof(m_block);
    std::size_t got = 0;
#if defined(__linux__)
    while (got < want) {
        const ssize_t n = getrandom(bytes + got, want - got, 0);
        if (n > 0)
            got += std::size_t(n);
        else if (n < 0 && errno != EINTR)
            break;
    }
#endif
    // Without getrandom (an old kernel, another system) the library's device fills the rest.
    if (got < want) {
        std::random_device device;
        for (std::size_t i = got / sizeof(std::uint32_t); i < m_block.size(); ++i)
            m_block[i] = device();
    }
    m_left = kBlockWords;
}

} // namespace zelvo
