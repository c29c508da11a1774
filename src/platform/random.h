#pragma once

#include <QString>
#include <random>

namespace zelvo {

// Every random integer of the program comes from one of these.
class RandomSource
{
public:
    virtual ~RandomSource() = default;
    // A uniform integer in [lo, hi]; lo when the range is empty.
    virtual int uniform(int lo, int hi) = 0;
};

// The operating system's generator with an unbiased range mapping.
class SystemRandom : public RandomSource
{
public:
    int uniform(int lo, int hi) override;

private:
    std::random_device m_device;
};

} // namespace zelvo
