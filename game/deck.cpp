// SPDX-License-Identifier: GPL-3.0-or-later
#include "deck.h"

#include "random.h"

#include <utility>

namespace game {

// Lays out the deck in order and mixes it by swaps; both shuffles share one loop and differ only
// in where the draws come from.
void InitDeck(TDeck &deck)
{
    int pos = 1;
    for (std::uint32_t suit = 0; suit <= 3; ++suit)
        for (std::int32_t rank = 1; rank <= 13; ++rank)
            deck[pos++] = TCard{suit, rank};
}

void ShuffleDeck(TDeck &deck)
{
    ShuffleDeck(deck, random);
}

void ShuffleDeck(TDeck &deck, const std::function<int(int n)> &draw)
{
    // Stops at 2, as position 1 could only swap with itself.
    for (int i = TDeck::Size; i >= 2; --i)
        SwapCards(deck, i, draw(i) + 1);
}

void SwapCards(TDeck &deck, int a, int b)
{
    std::swap(deck[a], deck[b]);
}

} // namespace game
