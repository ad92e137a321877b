// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "picturefile.h"
#include "tsettings.h"

#include <QString>

// Where the card pictures come from. Each deck has a folder of its own: "cmagedeck" holds the
// classic deck, "cmagedeck-four-colours" and "cmagedeck-large-print" the others. A deck's folder
// under the working directory always wins; without one, the deck's pictures installed with the
// program are read, from "../share/zelto/<folder>" beside the program's own folder (bin/ or games/,
// both beside share/). The folder is looked up at every read, so a folder made while the program
// runs is used from the next picture on.

// The folder of a deck, as named under the working directory and among the installed pictures.
const char *DeckFolderName(game::TDeckStyle deck);

// The folder of a deck's installed pictures, absolute and clean.
QString InstalledCardFolder(game::TDeckStyle deck = game::TDeckStyle::Classic);

// Takes `folder` for the folder of the program's executable (tests run from elsewhere); an empty one
// restores the real folder. Returns the one that was set.
QString SetProgramFolder(const QString &folder);

// Reads a card picture of a deck from the folder in use, for a screen of the given device pixel
// ratio (toolkit::ReadPictureFile). A failure is a sentence for the player that names the file and
// the working directory, and both places when neither folder exists.
toolkit::PictureFile ReadCardPictureFile(int pictureNumber, qreal devicePixelRatio = 1.0,
                                         game::TDeckStyle deck = game::TDeckStyle::Classic);

// Why the deck cannot be shown, as a sentence for the player (its first picture that is missing,
// unreadable or not of the picture size), or nothing when every picture of it is there. Reads the
// pictures' headers only.
QString DeckProblem(game::TDeckStyle deck);
