// SPDX-License-Identifier: GPL-3.0-or-later
#include "textcelldelegate.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QTextLayout>

namespace toolkit {

namespace {
// Styles that leave a cell to QCommonStyle's drawing, which the quick path repeats.
bool drawsCellsAsCommonStyle(const QStyle *style)
{
    static const QStyle *known = nullptr;
    static bool common = false;
    if (style != known) {
        const QString name = style->name().toLower();
        common = !style->inherits("QStyleSheetStyle") && !qobject_cast<const QProxyStyle *>(style) &&
                 (name == u"fusion" || name == u"windows");
        known = style;
    }
    return common;
}

bool hasOneLine(const QString &text)
{
    for (const QChar c : text)
        if (c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return false;
    return true;
}
} // namespace

void TextCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QWidget *widget = cell.widget;
    const QStyle *style = widget ? widget->style() : QApplication::style();
    const bool plain = (cell.features & ~QStyleOptionViewItem::Alternate) == QStyleOptionViewItem::HasDisplay &&
                       cell.showDecorationSelected && !(cell.state & QStyle::State_Editing) &&
                       drawsCellsAsCommonStyle(style) && hasOneLine(cell.text);
    if (!plain) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // As QCommonStyle lays out a cell of text: the whole cell, less the focus frame's margin.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect textRect = cell.rect.adjusted(margin, 0, -margin, 0);
    QTextOption textOption;
    textOption.setWrapMode(QTextOption::ManualWrap);
    textOption.setTextDirection(cell.direction);
    textOption.setAlignment(QStyle::visualAlignment(cell.direction, cell.displayAlignment));
    QTextLayout layout(cell.text, cell.font);
    layout.setTextOption(textOption);
    layout.setCacheEnabled(true); // drawn with the glyphs shaped for its width, not shaped again
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLineWidth(textRect.width());
        line.setPosition(QPointF(0, 0));
    }
    layout.endLayout();
    if (!line.isValid() || line.naturalTextWidth() > textRect.width()) { // elided: the style's
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    painter->save();
    painter->setClipRect(cell.rect, Qt::IntersectClip);
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, widget);
    QPalette::ColorGroup group = cell.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(cell.state & QStyle::State_Active))
        group = QPalette::Inactive;
    painter->setPen(
        cell.palette.color(group, cell.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    const QRect placed =
        QStyle::alignedRect(cell.direction, cell.displayAlignment, layout.boundingRect().size().toSize(), textRect);
    line.draw(painter, placed.topLeft());
    if (cell.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(cell);
        focus.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &cell, widget);
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        focus.backgroundColor =
            cell.palette.color(cell.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled,
                               cell.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Window);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
    painter->restore();
}

} // namespace toolkit
