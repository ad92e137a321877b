// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

namespace game {

// One card; CardName (cardname.h) names it as the pictures draw it.
// The zero record (Suit 0, Rank 0) stands for "no card yet" and equals no real card.
struct TCard {
    std::uint32_t Suit = 0; // 0..3
    std::int32_t Rank = 0;  // 1..13

    friend bool operator==(const TCard &, const TCard &) = default;
};

// 52 cards addressed by positions 1..52.
class TDeck {
public:
    static constexpr int Size = 52;

    TCard &operator[](int pos) { return cards[static_cast<std::size_t>(pos - 1)]; }
    const TCard &operator[](int pos) const { return cards[static_cast<std::size_t>(pos - 1)]; }

    friend bool operator==(const TDeck &, const TDeck &) = default;

private:
    std::array<TCard, Size> cards{};
};

} // namespace game
