// SPDX-License-Identifier: GPL-3.0-or-later
#include "columnfit.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <algorithm>

namespace toolkit {

void FitColumns(QTableView *view, int widest)
{
    const QAbstractItemModel *model = view->model();
    if (!model)
        return;
    QHeaderView *header = view->horizontalHeader();
    const QFontMetrics metrics(view->font());
    // As QStyledItemDelegate lays out a cell: the text between two focus-frame margins, and the grid line.
    const int margins =
        2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1) + (view->showGrid() ? 1 : 0);
    for (int column = 0; column < model->columnCount(); ++column) {
        int cells = 0;
        for (const QString &sample : model->headerData(column, Qt::Horizontal, ColumnSamplesRole).toStringList())
            cells = std::max(cells, metrics.horizontalAdvance(sample) + margins);
        const int width = std::max(header->sectionSizeHint(column), std::min(cells, widest));
        if (view->columnWidth(column) != width)
            view->setColumnWidth(column, width);
    }
}

QString Elided(const QString &text, const QFont &font, int width)
{
    return QFontMetrics(font).elidedText(text, Qt::ElideRight, width);
}

} // namespace toolkit
