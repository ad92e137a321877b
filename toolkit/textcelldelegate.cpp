// SPDX-License-Identifier: GPL-3.0-or-later
#include "textcelldelegate.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>

namespace toolkit {

namespace {
// Texts kept laid out; past that many all are forgotten (a long log's numbers come once each).
constexpr std::size_t KeptLayouts = 256;

// The quick path lays out and draws a single line, so text holding a break goes to the base
// delegate. The Unicode separators count too, since QStyledItemDelegate's default text turns
// newlines into line separators. Empty text passes.
bool hasOneLine(const QString &text)
{
    for (const QChar c : text)
        if (c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return false;
    return true;
}
} // namespace

// Styles that leave a cell to QCommonStyle's drawing, which the quick path repeats.
bool TextCellDelegate::drawsCellsAsCommonStyle(const QStyle *style) const
{
    // The answer is kept for the last style asked about. Being a QPointer, knownStyle turns null
    // when that style is destroyed, so a new style at the same address is examined afresh.
    if (style != knownStyle) {
        const QString name = style->name().toLower();
        // A style sheet or proxy can change the drawing whatever the name says, so both are ruled
        // out first.
        commonStyle = !style->inherits("QStyleSheetStyle") && !qobject_cast<const QProxyStyle *>(style) &&
                      (name == u"fusion" || name == u"windows");
        knownStyle = style;
    }
    return commonStyle;
}

const QTextLayout &TextCellDelegate::laidOut(const QStyleOptionViewItem &cell, int width) const
{
    // Font, direction and alignment stay out of the key and are compared after the lookup, so one
    // text and width holds a single layout at a time.
    Key key{cell.text, width};
    const Qt::Alignment alignment = QStyle::visualAlignment(cell.direction, cell.displayAlignment);
    if (const auto found = laid.find(key); found != laid.end()) {
        const Laid &kept = found->second;
        if (kept.direction == cell.direction && kept.alignment == alignment && kept.font == cell.font)
            return *kept.layout;
        // The stale entry has to go: emplace below would not replace it, and the new layout would
        // be freed while its reference is returned.
        laid.erase(found);
    }
    // With 256 layouts kept, the next new one empties the map first. A returned reference is
    // therefore good only until the next call.
    if (laid.size() >= KeptLayouts)
        laid.clear();
    // As QCommonStyle lays out a cell's text.
    auto layout = std::make_unique<QTextLayout>(cell.text, cell.font);
    QTextOption textOption;
    // Text too long for the width stays on its one line, which lets paint see the overflow in
    // naturalTextWidth.
    textOption.setWrapMode(QTextOption::ManualWrap);
    textOption.setTextDirection(cell.direction);
    textOption.setAlignment(alignment);
    layout->setTextOption(textOption);
    layout->setCacheEnabled(true); // drawn with the glyphs shaped here, not shaped again
    layout->beginLayout();
    if (QTextLine line = layout->createLine(); line.isValid()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, 0));
    }
    layout->endLayout();
    const QTextLayout &made = *layout;
    laid.emplace(std::move(key), Laid{cell.font, cell.direction, alignment, std::move(layout)});
    return made;
}

void TextCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QWidget *widget = cell.widget;
    const QStyle *style = widget ? widget->style() : QApplication::style();
    // The features must be exactly HasDisplay once Alternate is masked out, so an icon, a check
    // box or wrapping each sends the cell to the base delegate.
    const bool plain = (cell.features & ~QStyleOptionViewItem::Alternate) == QStyleOptionViewItem::HasDisplay &&
                       cell.showDecorationSelected && !(cell.state & QStyle::State_Editing) &&
                       drawsCellsAsCommonStyle(style) && hasOneLine(cell.text);
    if (!plain) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // As QCommonStyle places a cell's text: the whole cell, less the focus frame's margin.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    // With a focus margin of 2, each side loses 3 pixels: a 100 pixel cell leaves 94 for text.
    const QRect textRect = cell.rect.adjusted(margin, 0, -margin, 0);
    const QTextLayout &layout = laidOut(cell, textRect.width());
    const QTextLine line = layout.lineCount() == 1 ? layout.lineAt(0) : QTextLine();
    if (!line.isValid() || line.naturalTextWidth() > textRect.width()) { // elided: the style's
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    painter->save();
    // Intersecting keeps whatever clip the view has already set.
    painter->setClipRect(cell.rect, Qt::IntersectClip);
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, widget);
    QPalette::ColorGroup group = cell.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(cell.state & QStyle::State_Active))
        group = QPalette::Inactive;
    painter->setPen(
        cell.palette.color(group, cell.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    // The line was given the full text width, so this mainly sets the height: 14 pixel text
    // centred in 20 starts 3 down.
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
