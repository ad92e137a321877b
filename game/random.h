// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <random>

namespace game {

// The program's one pseudo-random generator.

using TRandomEngine = std::mt19937;

// Seeds the generator, and the computer opponent's from the same seed; the program does it once,
// at start-up (tests with a fixed seed).
void RandSeed(std::uint32_t seed);

// An integer uniformly distributed over 0..n-1; n must be at least 1.
int random(int n);

// The computer opponent's own generator: its draws leave the decks of a seed as they are.
TRandomEngine &OpponentRandom();

} // namespace game
