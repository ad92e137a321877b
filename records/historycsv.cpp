// SPDX-License-Identifier: GPL-3.0-or-later
#include "historycsv.h"

#include <QStringList>

namespace records {

namespace {
QString Text(QString field)
{
    if (!field.isEmpty() && QStringLiteral("=+-@\t\r").contains(field.front()))
        field.prepend(u'\'');
    return field;
}

QString Quoted(const QString &field)
{
    const bool quote = field.contains(u',') || field.contains(u'"') || field.contains(u'\n') ||
                       field.contains(u'\r') || field.startsWith(u' ') || field.endsWith(u' ');
    if (!quote)
        return field;
    QString inner = field;
    inner.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}

QString Number(const std::optional<double> &ms)
{
    return ms ? QString::number(*ms, 'f', 1) : QString();
}
} // namespace

QByteArray HistoryCsv(const THistory &history)
{
    QStringList lines;
    QStringList header;
    for (const char *column : HistoryColumns)
        header.append(Quoted(QString::fromLatin1(column)));
    lines.append(header.join(u','));
    for (const THistoryRow &row : history.rows)
        lines.append(QStringList{Quoted(Text(row.player)), QString::number(row.paceMs / 1000.0, 'f', 2),
                                 QString::number(row.games), QString::number(row.stops), Number(row.bestMs),
                                 Number(row.medianMs),
                                 row.lastPlayed.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))}
                         .join(u','));
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

} // namespace records
