// SPDX-License-Identifier: GPL-3.0-or-later
#include "historycsv.h"

#include "tablewriter.h"

#include <cmath>

namespace records {

namespace {
// Turns the history into CSV bytes: each row becomes UTF-8 cells in the order of HistoryColumns,
// and the table writer takes care of quoting and of text that looks like a formula.
std::string Utf8(const QString &text)
{
    return text.toStdString();
}

std::string Milliseconds(const std::optional<double> &ms)
{
    // Whole nanoseconds, rounded because 289.3 * 1e6 may come out just below 289300000 and a plain
    // cast would cut it.
    return ms ? game::MillisecondsField(std::int64_t(std::llround(*ms * 1e6))) : std::string();
}
} // namespace

QByteArray HistoryCsv(const THistory &history)
{
    using game::TFieldKind;
    std::vector<game::TColumn> columns;
    for (const char *title : HistoryColumns)
        columns.push_back({title, TFieldKind::Number});
    columns.front().kind = TFieldKind::Text; // the player
    columns.back().kind = TFieldKind::Text;  // the last stop's date and time
    game::TTableWriter table(game::TTableFormat::Csv, std::move(columns));
    // The cells must stay in the order of HistoryColumns. A pace of 250 ms is written as 0.25.
    for (const THistoryRow &row : history.rows)
        table.Add({Utf8(row.player), Utf8(QString::number(row.paceMs / 1000.0, 'f', 2)), std::to_string(row.games),
                   std::to_string(row.stops), Milliseconds(row.bestMs), Milliseconds(row.medianMs),
                   Utf8(row.lastPlayed.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")))});
    return QByteArray::fromStdString(table.Text());
}

} // namespace records
