// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tsettings.h"

#include <QString>

// What the program remembers between runs when the player asks it to: the choices of the Settings
// menu, the names and the stop keys, and that choice itself. Kept in zelto/zelto.conf in the XDG
// config folder (records::SettingsPath()).
struct TRemembered {
    bool remember = false;
    game::TSettings settings;
    QString name1;
    QString key1 = QStringLiteral("y");
    QString name2;
    QString key2 = QStringLiteral("m");
};

// What the file holds; the defaults when there is no file or it says not to remember. A value that
// the menu cannot choose, a key of more than one character, or two equal keys are left at their
// defaults. Reading writes nothing and creates nothing.
TRemembered LoadRemembered();
// Writes it all (creating the folder and the file); returns why it could not.
QString SaveRemembered(const TRemembered &remembered);
// Writes only that nothing is to be remembered, keeping the rest of the file as it is.
QString ForgetRemembering();

// The texts of the settings in the file, stable in every language.
const char *OpponentKey(game::TOpponent opponent);
const char *WrongCardKey(game::TWrongCard wrongCard);
const char *BadSuitKey(game::TBadSuit badSuit);
const char *DeckKey(game::TDeckStyle deck);
const char *CardSizeKey(game::TCardSize size);
