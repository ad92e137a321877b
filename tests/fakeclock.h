// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Time that goes on only when a test moves it: while a FakeClock lives, the monotonic clock reads
// fakeNow, in nanoseconds.

#include "monotonicclock.h"
#include "nanoseconds.h"

#include <cstdint>

// Far beyond any machine's uptime, on a millisecond, so that the system timers, armed on the real
// clock, never fire while a test runs the event loop.
inline constexpr std::int64_t FakeStart = (std::int64_t(1) << 62) / Ms * Ms;

inline std::int64_t fakeNow = FakeStart;

inline std::int64_t readFakeNow()
{
    return fakeNow;
}

// Sets the time to `start` and puts it in place of the clock; the clock it replaced comes back
// when it goes.
class FakeClock {
public:
    explicit FakeClock(std::int64_t start = FakeStart)
    {
        fakeNow = start;
        previous = timing::SetMonotonicSource(readFakeNow);
    }
    ~FakeClock() { timing::SetMonotonicSource(previous); }
    FakeClock(const FakeClock &) = delete;
    FakeClock &operator=(const FakeClock &) = delete;

private:
    timing::MonotonicSource previous;
};
