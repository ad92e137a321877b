// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "recordtypes.h"

#include <QByteArray>

namespace records {

// The history's header, as the statistics window and the export name its columns.
constexpr const char *HistoryColumns[] = {"Player",    "Pace (s)",    "Games",      "Stops",
                                          "Best (ms)", "Median (ms)", "Last played"};

// The history as comma-separated values in UTF-8, in English whatever the window speaks: numbers
// plain with a decimal point ("0.25", "289.3"; empty for none), the last stop as
// "2026-12-24 21:05" in local time. A text a spreadsheet would run as a formula (beginning with =,
// +, -, @, a tab or a carriage return) gets a leading apostrophe; a field with a comma, a quote, a
// line break or an outer space is quoted, quotes doubled; lines end with "\r\n".
QByteArray HistoryCsv(const THistory &history);

} // namespace records
