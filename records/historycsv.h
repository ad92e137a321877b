// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "recordtypes.h"

#include <QByteArray>

namespace records {

// The history's header, as the statistics window and the export name its columns.
constexpr const char *HistoryColumns[] = {"Player",    "Pace (s)",    "Games",      "Stops",
                                          "Best (ms)", "Median (ms)", "Last played"};

// The history as comma-separated values, written as every export of the program is
// (game/tablewriter.h): in English whatever the window speaks, numbers plain with a decimal point
// ("0.25", "289.3"; empty for none), the player's name as text that no spreadsheet runs as a
// formula, the last stop as "2026-12-24 21:05" in local time.
QByteArray HistoryCsv(const THistory &history);

} // namespace records
