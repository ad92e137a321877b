// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the font table and the languages test check of the statistics window: that every column
// and header of its tables shows its whole text.

#include "tfstatistics.h"
#include "tfzelto.h"
#include "windowfixture.h"

#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <set>

// Player 1 stops on every card of the deck, so that the statistics window holds every card name
// and every verdict.
inline void stopOnEveryCard(TfZelto &w)
{
    std::set<int> stopped;
    for (std::uint32_t round = 0; stopped.size() < 52 && round < 40; ++round) {
        startRound(w, 11 + round);
        for (int i = 0; i < 2 * game::TDeck::Size && w.Game().Round() != game::TGame::TRound::Idle; ++i) {
            const game::TCard card = w.Game().cCurrent();
            if (stopped.insert(int(13 * card.Suit + card.Rank)).second)
                press(w, parts(w).edKey1->text());
            else
                tick(w);
        }
    }
}

// Every text of the window's tables that its column or header cuts: "tbStops, column 4 (Verdict):
// needs 212, has 200"; none when all show whole. The window is hidden, so every row counts.
inline QStringList cutTexts(TfStatistics &s)
{
    s.hide();
    QStringList cut;
    for (QTableView *view : s.findChildren<QTableView *>()) {
        const QAbstractItemModel *model = view->model();
        const QHeaderView *header = view->horizontalHeader();
        for (int c = 0; c < model->columnCount(); ++c) {
            const QString name =
                view->objectName() +
                QStringLiteral(", column %1 (%2)").arg(c).arg(model->headerData(c, Qt::Horizontal).toString());
            const int has = view->columnWidth(c);
            if (const int needs = header->sectionSizeHint(c); needs > has)
                cut << name + QStringLiteral(" header: needs %1, has %2").arg(needs).arg(has);
            if (const int needs = static_cast<const QAbstractItemView *>(view)->sizeHintForColumn(c); needs > has)
                cut << name + QStringLiteral(": needs %1, has %2").arg(needs).arg(has);
        }
        const QHeaderView *rows = view->verticalHeader();
        if (rows->isHidden())
            continue;
        const int margin = 2 * rows->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, rows);
        for (int r = 0; r < model->rowCount(); ++r) {
            const QString text = model->headerData(r, Qt::Vertical).toString();
            const int needs = QFontMetrics(rows->font()).horizontalAdvance(text) + margin;
            if (needs > rows->sizeHint().width())
                cut << view->objectName() + QStringLiteral(", row \"%1\": needs %2, has %3")
                                                .arg(text)
                                                .arg(needs)
                                                .arg(rows->sizeHint().width());
        }
    }
    return cut;
}
