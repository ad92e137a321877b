// SPDX-License-Identifier: GPL-3.0-or-later
#include "appendingtableview.h"

#include <algorithm>

namespace toolkit {

void AppendingTableView::setModel(QAbstractItemModel *model)
{
    if (QAbstractItemModel *previous = this->model())
        disconnect(previous, nullptr, this, nullptr);
    QTableView::setModel(model);
    changedOtherwise();
    if (!model)
        return;
    connect(model, &QAbstractItemModel::rowsInserted, this, &AppendingTableView::rowsAppended);
    connect(model, &QAbstractItemModel::modelReset, this, &AppendingTableView::changedOtherwise);
    connect(model, &QAbstractItemModel::layoutChanged, this, &AppendingTableView::changedOtherwise);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &AppendingTableView::changedOtherwise);
    connect(model, &QAbstractItemModel::rowsMoved, this, &AppendingTableView::changedOtherwise);
    connect(model, &QAbstractItemModel::columnsInserted, this, &AppendingTableView::changedOtherwise);
    connect(model, &QAbstractItemModel::columnsRemoved, this, &AppendingTableView::changedOtherwise);
    connect(model, &QAbstractItemModel::columnsMoved, this, &AppendingTableView::changedOtherwise);
}

void AppendingTableView::rowsAppended(const QModelIndex &parent, int first, int last)
{
    if (parent.isValid() || laidOutRows < 0 || first != model()->rowCount() - (last - first + 1))
        changedOtherwise();
    else
        onlyAppended = true;
}

void AppendingTableView::changedOtherwise()
{
    laidOutRows = -1;
    onlyAppended = false;
}

void AppendingTableView::doItemsLayout()
{
    const int rows = model() ? model()->rowCount() : 0;
    if (onlyAppended && laidOutRows >= 0 && rows > laidOutRows) {
        updateGeometries(); // the scroll bars' ranges
        // The new rows, from the first of them down, as far as the view shows.
        const int top = std::max(0, rowViewportPosition(laidOutRows));
        if (top < viewport()->height())
            viewport()->update(0, top, viewport()->width(), viewport()->height() - top);
    } else {
        QTableView::doItemsLayout();
    }
    laidOutRows = rows;
    onlyAppended = false;
}

} // namespace toolkit
