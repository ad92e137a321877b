// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace game {

// The program's one pseudo-random generator.

// Seeds the generator; the program does it once, at start-up (tests with a fixed seed).
void RandSeed(std::uint32_t seed);

// An integer uniformly distributed over 0..n-1; n must be at least 1.
int random(int n);

} // namespace game
