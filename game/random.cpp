// SPDX-License-Identifier: GPL-3.0-or-later
#include "random.h"

#include <random>

namespace game {

namespace {
TRandomEngine &generator()
{
    static TRandomEngine gen;
    return gen;
}

// Another stream of the same seed: the opponent's first draws are not the deck's.
constexpr std::uint32_t OpponentStream = 0x9E3779B9u;
} // namespace

void RandSeed(std::uint32_t seed)
{
    generator().seed(seed);
    OpponentRandom().seed(seed ^ OpponentStream);
}

int random(int n)
{
    return std::uniform_int_distribution<int>(0, n - 1)(generator());
}

TRandomEngine &OpponentRandom()
{
    static TRandomEngine gen(TRandomEngine::default_seed ^ OpponentStream);
    return gen;
}

} // namespace game
