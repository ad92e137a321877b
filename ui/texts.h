// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tcard.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <string>

// The texts the windows make of the game's values, in the window's language: one place for each.
namespace texts {

// The game's UTF-8 text as a QString.
QString FromUtf8(const std::string &text);

// Points with their sign when positive: "+10", "-20", "0".
QString PointsText(std::int64_t points);

// A reaction time, "312.4 ms" in English; "-" for none.
QString TimeText(std::optional<std::int64_t> ns);

// A card in words, "Queen of hearts" in English; "-" for no card.
QString CardText(game::TCard card);

// What a card picture shows, for screen readers: "Queen of diamonds", "Card back"; empty for a
// number that is no picture of the deck.
QString PictureText(int pictureNumber);

} // namespace texts
