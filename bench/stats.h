// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Small statistics and clock helpers shared by the benchmarks.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <numeric>
#include <vector>

namespace bench {

// Milliseconds since an arbitrary origin that processes on one machine share, so a parent can
// subtract its own reading from one a child reports.
inline double monotonicMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Adds up the CPU time of all the process's threads; time spent asleep or waiting does not count.
inline double processCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Works on a copy, because sorting reorders the values. An even count averages the middle two: 4,
// 1, 3, 2 gives 2.5. Empty input gives 0.
inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
}

inline double mean(const std::vector<double> &values)
{
    return values.empty() ? 0.0 : std::accumulate(values.begin(), values.end(), 0.0) / values.size();
}

// Divides by n - 1, hence 0 for fewer than two values. For 1 and 3 it is the root of 2 / 1, about
// 1.41.
inline double standardDeviation(const std::vector<double> &values)
{
    if (values.size() < 2)
        return 0.0;
    const double m = mean(values);
    double sum = 0.0;
    for (double v : values)
        sum += (v - m) * (v - m);
    return std::sqrt(sum / (values.size() - 1));
}

inline double largestAbsolute(const std::vector<double> &values)
{
    double largest = 0.0;
    for (double v : values)
        largest = std::max(largest, std::abs(v));
    return largest;
}

// A zero or negative denominator gives 0 instead of an infinity.
inline double ratio(double numerator, double denominator)
{
    return denominator > 0.0 ? numerator / denominator : 0.0;
}

} // namespace bench
