// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tcard.h"

#include <functional>

namespace game {

// Fills the deck in order: positions 1..13 hold Suit 0 with Ranks 1..13, then Suit 1, 2 and 3.
void InitDeck(TDeck &deck);

// Mixes the deck in place, from whatever order it is in, into each of its 52! orders alike: for i
// from 52 down to 2, the card at i is exchanged with the one at random(i) + 1 (Fisher-Yates).
void ShuffleDeck(TDeck &deck);
// The same with the draws of `draw`, asked for n = 52, 51, ..., 2 in turn; each draw is in 0..n-1.
void ShuffleDeck(TDeck &deck, const std::function<int(int n)> &draw);

// Exchanges the cards at positions a and b.
void SwapCards(TDeck &deck, int a, int b);

} // namespace game
