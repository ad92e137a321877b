// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace timing {

// Nanoseconds on the system's monotonic clock (CLOCK_MONOTONIC): the clock of the pacer's deadlines,
// of the cards' onsets and of key times.
std::int64_t MonotonicNs();

// Replaces where MonotonicNs reads the time (tests drive time by hand); nullptr restores the
// system clock. Returns the source that was in place.
using MonotonicSource = std::int64_t (*)();
MonotonicSource SetMonotonicSource(MonotonicSource source);

} // namespace timing
