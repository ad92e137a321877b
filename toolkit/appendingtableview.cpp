// SPDX-License-Identifier: GPL-3.0-or-later
#include "appendingtableview.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <algorithm>
#include <optional>
#include <utility>

namespace toolkit {

namespace {
// A scroll bar that paints again on a new range or value only when its handle moved or an end
// was reached or left: what it shows, whatever the style. A row added at the end changes the
// range, then the value: the look is compared once both are set.
class SteadyScrollBar : public QScrollBar {
public:
    using QScrollBar::QScrollBar;

protected:
    void sliderChange(SliderChange change) override
    {
        if (change == SliderOrientationChange || !shown) {
            QScrollBar::sliderChange(change);
            return;
        }
        if (std::exchange(checkPending, true))
            return;
        QMetaObject::invokeMethod(
            this,
            [this] {
                checkPending = false;
                if (!shown || *shown != look())
                    update();
            },
            Qt::QueuedConnection);
    }
    void paintEvent(QPaintEvent *event) override
    {
        shown = look();
        QScrollBar::paintEvent(event);
    }
    void changeEvent(QEvent *event) override
    {
        shown.reset(); // another style, palette or state: paint on the next change
        QScrollBar::changeEvent(event);
    }

private:
    struct Look {
        QRect handle;
        bool atMinimum;
        bool atMaximum;
        bool operator==(const Look &) const = default;
    };
    Look look() const
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        return {style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this),
                value() == minimum(), value() == maximum()};
    }
    std::optional<Look> shown;
    bool checkPending = false;
};
} // namespace

AppendingTableView::AppendingTableView(QWidget *parent) : QTableView(parent)
{
    setVerticalScrollBar(new SteadyScrollBar(Qt::Vertical, this));
    setHorizontalScrollBar(new SteadyScrollBar(Qt::Horizontal, this));
}

bool AppendingTableView::extendRange(int rows)
{
    QScrollBar *bar = verticalScrollBar();
    const int shown = bar->pageStep(); // whole rows in the viewport, as the last layout found
    if (verticalScrollMode() != ScrollPerItem || !bar->isVisible() || viewport()->size() != laidOutViewport ||
        verticalHeader()->hiddenSectionCount() > 0 || verticalHeader()->sectionResizeMode(0) != QHeaderView::Fixed ||
        bar->minimum() != 0 || bar->maximum() != laidOutRows - shown || bar->maximum() <= 0)
        return false;
    // The bar stays on show, so the scroll area has nothing to lay out again: told of the new range,
    // it would, raising one bar above the other and painting both again.
    const QSignalBlocker quiet(bar);
    bar->setRange(0, rows - shown);
    return true;
}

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

void AppendingTableView::updateGeometries()
{
    if (extended && viewport()->size() == laidOutViewport)
        return;
    QTableView::updateGeometries();
}

void AppendingTableView::doItemsLayout()
{
    const int rows = model() ? model()->rowCount() : 0;
    if (onlyAppended && laidOutRows >= 0 && rows > laidOutRows) {
        if (extendRange(rows)) {
            // scrollToBottom() lays out once more right after this: that would undo the saving.
            if (!std::exchange(extended, true))
                QMetaObject::invokeMethod(this, [this] { extended = false; }, Qt::QueuedConnection);
        } else {
            updateGeometries(); // the scroll bars' ranges, and the scroll area laid out again
        }
        // The new rows, from the first of them down, as far as the view shows.
        const int top = std::max(0, rowViewportPosition(laidOutRows));
        if (top < viewport()->height())
            viewport()->update(0, top, viewport()->width(), viewport()->height() - top);
    } else {
        QTableView::doItemsLayout();
    }
    laidOutRows = rows;
    laidOutViewport = viewport()->size();
    onlyAppended = false;
}

} // namespace toolkit
