// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tsettings.h"

#include <QRect>
#include <QString>

// The decks and card sizes of the Settings menu, and where the window puts the card at each size.

struct TDeckItem {
    game::TDeckStyle deck;
    const char *name;    // the menu item's objectName
    const char *caption; // in the context "Decks"
};
inline constexpr TDeckItem DeckItems[] = {
    {game::TDeckStyle::Classic, "mSettingsDeckClassic", "Classic"},
    {game::TDeckStyle::FourColours, "mSettingsDeckFourColours", "Four colours"},
    {game::TDeckStyle::LargePrint, "mSettingsDeckLargePrint", "Large print"},
};

struct TCardSizeItem {
    game::TCardSize size;
    const char *name;
    const char *caption;
};
inline constexpr TCardSizeItem CardSizeItems[] = {
    {game::TCardSize::Normal, "mSettingsCardSizeNormal", "Normal"},
    {game::TCardSize::Large, "mSettingsCardSizeLarge", "Large"},
};

// A deck's or a size's caption, in the window's language.
QString DeckCaption(game::TDeckStyle deck);
QString CardSizeCaption(game::TCardSize size);

// The places that follow the card size, in the client area: the card, the top of the row of the
// result line and the button below it, and the client area's height (its width stays 660).
// Normal is the designed layout; Large shows the card at twice its size, centred where the
// designed card is centred, and moves the bottom row down by the card's growth.
struct TCardPlaces {
    QRect card;
    int bottomRowTop;
    int clientHeight;
    int pictureScale; // the pictures' size on screen, in multiples of the picture size
};
TCardPlaces CardPlaces(game::TCardSize size);

// Why the deck cannot be chosen, in sentences for the player that name it, its folder's fault and
// the deck kept instead; nothing when every picture of it is there.
QString DeckRefusal(game::TDeckStyle deck, game::TDeckStyle kept);
