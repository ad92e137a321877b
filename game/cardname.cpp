// SPDX-License-Identifier: GPL-3.0-or-later
#include "cardname.h"

#include <array>

namespace game {

// Puts a card into words, giving a dash for a suit or rank outside the deck so that the table
// lookups stay in range.
std::string CardName(TCard card)
{
    static constexpr std::array<const char *, 4> Suits = {"clubs", "diamonds", "hearts", "spades"};
    static constexpr std::array<const char *, 4> Named = {"Ace", "Jack", "Queen", "King"};
    if (card.Suit >= Suits.size() || card.Rank < 1 || card.Rank > 13)
        return "-";
    // Rank 12 takes slot 2, Queen.
    const std::string rank = card.Rank == 1   ? Named[0]
                             : card.Rank > 10 ? Named[static_cast<std::size_t>(card.Rank - 10)]
                                              : std::to_string(card.Rank);
    return rank + " of " + Suits[card.Suit];
}

} // namespace game
