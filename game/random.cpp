// SPDX-License-Identifier: GPL-3.0-or-later
#include "random.h"

#include <random>

namespace game {

namespace {
std::mt19937 &generator()
{
    static std::mt19937 gen;
    return gen;
}
} // namespace

void RandSeed(std::uint32_t seed)
{
    generator().seed(seed);
}

int random(int n)
{
    return std::uniform_int_distribution<int>(0, n - 1)(generator());
}

} // namespace game
