#include "platform/random.h"

namespace zelvo {

int SystemRandom::uniform(int lo, int hi)
{
    if (hi <= lo)
        return lo;
    // uniform_int_distribution rejects out-of-range draws: no modulo bias.
    std::uniform_int_distribution<int> range(lo, hi);
    return range(m_device);
}

} // namespace zelvo
