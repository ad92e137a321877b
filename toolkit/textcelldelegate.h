// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <memory>
#include <unordered_map>

namespace toolkit {

// Paints a cell of plain text that fits its width as the style paints it, laying its text out once
// where the style lays it out five times (for the check box's, the icon's and the text's place and
// twice to draw it), and keeping the layouts of the texts painted lately: in a log that grows a row
// at a time, most of a row's texts (names, cards, verdicts) were painted before. Any other cell
// (elided, with an icon or a check box, being edited, several lines, in a style that draws its own
// cells) is the base delegate's.
class TextCellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    struct Key {
        QString text;
        int width;
        bool operator==(const Key &) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key &key) const noexcept { return qHash(key.text, std::size_t(key.width)); }
    };
    struct Laid {
        QFont font;
        Qt::LayoutDirection direction;
        Qt::Alignment alignment;
        std::unique_ptr<QTextLayout> layout;
    };
    // The text of the cell laid out on one line of the width, shaped: kept, or laid out now.
    const QTextLayout &laidOut(const QStyleOptionViewItem &cell, int width) const;
    bool drawsCellsAsCommonStyle(const QStyle *style) const;

    mutable std::unordered_map<Key, Laid, KeyHash> laid;
    mutable QPointer<const QStyle> knownStyle; // and whether it leaves cells to QCommonStyle
    mutable bool commonStyle = false;
};

} // namespace toolkit
