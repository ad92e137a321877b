// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTableView>

namespace toolkit {

// A table view for a model that mostly grows at its end (a log): rows added at the end cost the
// scroll bars and the paint of those rows, where QTableView lays out and paints all it shows
// again; scrolled by a row, the view moves its pixels and paints the row uncovered. A scroll bar
// is painted again only when it looks different (a long log's handle stays put). Any other
// change of the model is laid out as QTableView does.
class AppendingTableView : public QTableView {
    Q_OBJECT

public:
    explicit AppendingTableView(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model) override;
    void doItemsLayout() override;

protected:
    void updateGeometries() override;

private:
    void rowsAppended(const QModelIndex &parent, int first, int last);
    // Rows added below a view that already scrolls by whole rows of one height grow the vertical
    // range only, where QTableView::updateGeometries() lays out the whole scroll area again.
    // False where that does not hold: then the view is laid out as QTableView does.
    bool extendRange(int rows);
    void changedOtherwise();

    int laidOutRows = -1; // the rows at the last layout; -1: lay out as QTableView does
    bool onlyAppended = false;
    QSize laidOutViewport;
    bool extended = false; // the range was extended in this pass of the event loop
};

} // namespace toolkit
