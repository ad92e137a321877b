// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tcard.h"

namespace game {

// Fills the deck in order: positions 1..13 hold Suit 0 with Ranks 1..13, then Suit 1, 2 and 3.
void InitDeck(TDeck &deck);

// Mixes the deck in place, from whatever order it is in: 50 exchanges of two positions,
// each drawn independently and uniformly over 1..52 (the two may be equal).
void ShuffleDeck(TDeck &deck);

// Exchanges the cards at positions a and b.
void SwapCards(TDeck &deck, int a, int b);

} // namespace game
