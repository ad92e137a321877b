// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace records {

// Where the records live, after the XDG base directories (XDG_DATA_HOME, XDG_CONFIG_HOME, else
// ~/.local/share and ~/.config). Asking creates nothing.
QString ResultsPath();  // .../zelto/results.sqlite
QString SettingsPath(); // .../zelto/zelto.conf

} // namespace records
