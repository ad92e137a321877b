// SPDX-License-Identifier: GPL-3.0-or-later
#include "columnfit.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <algorithm>

namespace toolkit {

void FitColumns(QTableView *view)
{
    const QAbstractItemModel *model = view->model();
    if (!model)
        return;
    QHeaderView *header = view->horizontalHeader();
    // A cell as the view's delegate measures it, and the grid line QTableView adds.
    QStyleOptionViewItem cell;
    cell.initFrom(view);
    cell.font = view->font();
    cell.fontMetrics = QFontMetrics(cell.font);
    // The style counts the text in an item's size only when this flag is set.
    cell.features = QStyleOptionViewItem::HasDisplay;
    const int grid = view->showGrid() ? 1 : 0;
    for (int column = 0; column < model->columnCount(); ++column) {
        // The header's own width is the floor: a column whose model gives no samples gets an empty
        // list below and stays this wide.
        int width = header->sectionSizeHint(column);
        for (const QString &sample : model->headerData(column, Qt::Horizontal, ColumnSamplesRole).toStringList()) {
            cell.text = sample;
            width = std::max(
                width, view->style()->sizeFromContents(QStyle::CT_ItemViewItem, &cell, QSize(), view).width() + grid);
        }
        // A width that already fits is not set again, so a repeated call with the same fonts and
        // samples resizes no section.
        if (view->columnWidth(column) != width)
            view->setColumnWidth(column, width);
    }
}

QString Elided(const QString &text, const QFont &font, int width)
{
    return QFontMetrics(font).elidedText(text, Qt::ElideRight, width);
}

} // namespace toolkit
