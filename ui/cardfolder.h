// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "picturefile.h"

#include <QString>

// Where the card pictures come from. A "cmagedeck" folder under the working directory always wins;
// without one, the pictures installed with the program are read, from "../share/zelto/cmagedeck"
// beside the program's own folder (bin/ or games/, both beside share/). The folder is looked up at
// every read, so a folder made while the program runs is used from the next picture on.

// The folder of the installed pictures, absolute and clean.
QString InstalledCardFolder();

// Takes `folder` for the folder of the program's executable (tests run from elsewhere); an empty one
// restores the real folder. Returns the one that was set.
QString SetProgramFolder(const QString &folder);

// Reads a card picture from the folder in use, for a screen of the given device pixel ratio
// (toolkit::ReadPictureFile). A failure is a sentence for the player that names the file and the
// working directory, and both places when neither folder exists.
toolkit::PictureFile ReadCardPictureFile(int pictureNumber, qreal devicePixelRatio = 1.0);
