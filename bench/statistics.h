// The order statistics the benchmark programs print.
#pragma once

#include <algorithm>
#include <cstddef>

namespace zelvo::bench {

// The value at fraction p of the sorted values (0.5: the median, 0.99: p99); 0 for none.
template <typename Values> double percentile(Values values, double p)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = std::size_t(values.size());
    if (n == 0)
        return 0;
    return values[std::min(n - 1, std::size_t(p * double(n)))];
}

template <typename Values> double median(Values values)
{
    return percentile(std::move(values), 0.5);
}

} // namespace zelvo::bench
