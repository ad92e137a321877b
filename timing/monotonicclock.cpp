// SPDX-License-Identifier: GPL-3.0-or-later
#include "monotonicclock.h"

#include <ctime>
#include <utility>

namespace timing {

namespace {
std::int64_t systemMonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Widened before the multiplication, so the product is 64-bit even where time_t is narrower.
    return std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Shared by the whole process: a replacement also moves the time Deadline::wake() compares
// against.
MonotonicSource source = nullptr;
} // namespace

std::int64_t MonotonicNs()
{
    return source ? source() : systemMonotonicNs();
}

MonotonicSource SetMonotonicSource(MonotonicSource replacement)
{
    return std::exchange(source, replacement);
}

} // namespace timing
