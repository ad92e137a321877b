// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <Qt>

class QFont;
class QTableView;

namespace toolkit {

// The texts a column of a model may show, as a QStringList from headerData(column, Qt::Horizontal,
// ColumnSamplesRole): the model knows them (every card, every verdict) without going through its rows.
constexpr int ColumnSamplesRole = Qt::UserRole + 0x5a;

// Each column of `view` as wide as its header's text and the widest of its samples in the fonts and
// style in use, measured as the view's cells are. The last section may stretch further. Costs the
// samples, not the rows.
void FitColumns(QTableView *view);

// `text` in at most `width` pixels of `font`, with an ellipsis at its end (its logical end, which a
// right-to-left text shows on the left) when it does not fit whole.
QString Elided(const QString &text, const QFont &font, int width);

} // namespace toolkit
