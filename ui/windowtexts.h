// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tgame.h"

#include <QString>
#include <optional>

// The game window's texts that are not a control's caption, in the window's language (the game's
// own texts are listed there for the translations too).
namespace windowtexts {

QString Help();
QString About();
// The result line of a stop, "<name>: <verdict> - Score = <points>"; in English, the game's own line.
QString ResultLine(const std::optional<game::TEval> &eval);
// The widest result line with the designed names.
QString LongestResultLine();

} // namespace windowtexts
