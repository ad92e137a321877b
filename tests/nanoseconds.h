// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Times in the tests and benchmarks are nanoseconds, as on the program's clocks: Ms is one
// millisecond of them, of qint64's type, which the tests' tables hold.

inline constexpr long long Ms = 1'000'000;
