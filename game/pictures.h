// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tcard.h"

#include <string>

namespace game {

// The card pictures: one file a picture, named by its number, all of one size.
constexpr int PictureWidth = 71;
constexpr int PictureHeight = 96;

// A face: 100 + 13 x Suit + Rank, so 101..152.
constexpr int CardPictureNumber(TCard card)
{
    return 13 * static_cast<int>(card.Suit) + 100 + card.Rank;
}

// The faces' numbers run without a gap from the first to the last card.
constexpr int FirstFacePictureNumber = CardPictureNumber(TCard{0, 1});
constexpr int LastFacePictureNumber = CardPictureNumber(TCard{3, 13});

constexpr int BackPictureNumber = 155;

// The folder of the pictures and a picture's file name in it: "cmagedeck", "<number>.png".
constexpr const char *PictureFolder = "cmagedeck";
std::string PictureFileName(int number);

// Relative to the working directory: "./cmagedeck/<number>.png".
std::string PicturePath(int number);

} // namespace game
