// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tsettings.h"

#include <QString>

// The designed name of player 1 or 2, in the program's language.
QString DesignedName(int player);

// What the program remembers between runs when the player asks it to: the choices of the Settings
// menu, the names and the stop keys, and that choice itself. Kept in zelto/zelto.conf in the XDG
// config folder (records::SettingsPath()).
struct TRemembered {
    bool remember = false;
    game::TSettings settings;
    QString name1 = DesignedName(1);
    QString key1 = QStringLiteral("y");
    QString name2 = DesignedName(2);
    QString key2 = QStringLiteral("m");

    // What the window tells the player at its start about the file, naming it: that it could not be
    // read, or which settings were put back to their defaults. Empty when all was well.
    QString notice;
    // The file held values that were reset or reconciled: the window writes what it uses instead.
    bool mended = false;
};

// What the file holds; the defaults when there is no file or it says not to remember. Each value
// is taken as the menus and the key fields would take it: a value that the menu cannot choose, or
// a key that is not one printable character, is left at its default; two equal keys go back to
// theirs; a computer opponent means two players; a name not in the file is the designed one. A
// file that cannot be read, or is no settings file, is not used at all. Reading writes nothing
// and creates nothing.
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
