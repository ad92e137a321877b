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

// A card in one byte, for compact logs: 13 x Suit + Rank, 0 for the zero record or no card at all.
constexpr std::uint8_t CardIndex(TCard card)
{
    return card.Rank < 1 || card.Rank > 13 || card.Suit > 3 ? 0 : static_cast<std::uint8_t>(13 * card.Suit + card.Rank);
}

constexpr TCard CardOfIndex(std::uint8_t index)
{
    if (index == 0)
        return TCard{};
    return TCard{static_cast<std::uint32_t>((index - 1) / 13), (index - 1) % 13 + 1};
}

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
