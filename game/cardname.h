// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tcard.h"

#include <string>

namespace game {

// A card in words, "Queen of hearts" or "10 of clubs": suits 0..3 are clubs, diamonds, hearts and
// spades, as the pictures draw them. The zero record (no card on show) is "-".
std::string CardName(TCard card);

} // namespace game
