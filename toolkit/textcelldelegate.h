// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStyledItemDelegate>

namespace toolkit {

// Paints a cell of plain text that fits its width as the style paints it, laying its text out once
// where the style lays it out five times (for the check box's, the icon's and the text's place and
// twice to draw it), which in a log that grows a row at a time is most of a new row's cost. Any
// other cell (elided, with an icon or a check box, being edited, several lines, in a style that draws
// its own cells) is the base delegate's.
class TextCellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace toolkit
