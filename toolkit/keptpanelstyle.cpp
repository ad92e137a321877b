// SPDX-License-Identifier: GPL-3.0-or-later
#include "keptpanelstyle.h"

#include <QApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyleFactory>
#include <QStyleOptionFrame>
#include <algorithm>

namespace toolkit {

namespace {
// The looks kept: the result line's verdicts and the scores, in an active and an inactive window.
constexpr std::size_t KeptLooks = 16;
} // namespace

KeptPanelStyle::KeptPanelStyle(QStyle *base) : QProxyStyle(base) {}

// Makes a second instance of the current style by its name, because QProxyStyle takes ownership of
// its base and the application still owns the instance in use.
KeptPanelStyle *KeptPanelStyle::OfApplicationStyle(QObject *parent)
{
    const QStyle *current = QApplication::style();
    QStyle *base = current ? QStyleFactory::create(current->name()) : nullptr;
    return base ? Over(base, parent) : nullptr;
}

KeptPanelStyle *KeptPanelStyle::Over(QStyle *base, QObject *parent)
{
    auto *style = new KeptPanelStyle(base);
    style->setParent(parent);
    return style;
}

// Looks the panel up by everything gathered in Look, has the base style paint it into a pixmap on
// a miss, then draws the pixmap. Other primitives, and options that are not a frame, go straight
// to the base style.
void KeptPanelStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                   const QWidget *widget) const
{
    const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
    if (element != PE_PanelLineEdit || !frame || !painter->device() || option->rect.isEmpty()) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // The pixels painted to (a backing store, an image rendered to), which the widget may not know.
    const QPaintDevice *target = painter->paintEngine() ? painter->paintEngine()->paintDevice() : nullptr;
    const qreal ratio = (target ? target : painter->device())->devicePixelRatioF();
    Look look;
    look.size = option->rect.size();
    look.state = uint(option->state);
    look.direction = int(option->direction);
    look.ratio = ratio;
    look.lineWidth = frame->lineWidth;
    look.midLineWidth = frame->midLineWidth;
    look.features = int(frame->features);
    look.frameShape = int(frame->frameShape);
    const QPalette::ColorGroup group = option->palette.currentColorGroup();
    // Only the colour group in use is compared, so a change to another group's colours leaves the
    // kept pictures valid.
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const QBrush &brush = option->palette.brush(group, QPalette::ColorRole(role));
        if (brush.style() != Qt::SolidPattern && brush.style() != Qt::NoBrush) {
            QProxyStyle::drawPrimitive(element, option, painter, widget); // a texture or gradient: no look
            return;
        }
        look.colours[std::size_t(role)] = quint64(brush.color().rgba64());
    }
    auto found = std::find_if(kept.begin(), kept.end(), [&](const Kept &k) { return k.look == look; });
    if (found == kept.end()) {
        // Device pixels, rounded: a 200 x 24 panel at ratio 1.5 gets a 300 x 36 pixmap.
        QPixmap panel((QSizeF(look.size) * ratio).toSize());
        panel.setDevicePixelRatio(ratio);
        // A new pixmap's pixels are undefined, and the base style may leave some untouched, such
        // as those outside rounded corners.
        panel.fill(Qt::transparent);
        QStyleOptionFrame moved = *frame;
        // The position is not part of the look, so the panel is painted at the origin and one
        // picture serves edits anywhere.
        moved.rect = QRect(QPoint(), look.size);
        QPainter draw(&panel);
        QProxyStyle::drawPrimitive(element, &moved, &draw, widget);
        draw.end();
        if (kept.size() >= KeptLooks)
            kept.pop_back();
        kept.push_back({look, panel});
        // push_back may have reallocated the vector, so the iterator is taken anew.
        found = kept.end() - 1;
    }
    // Moves the look just used to the front and shifts those before it down by one: A B C with C
    // found becomes C A B. The last entry is therefore the longest unused, the one pop_back drops.
    std::rotate(kept.begin(), found, found + 1);
    const QPixmap &panel = kept.front().panel;
    painter->drawPixmap(option->rect.topLeft(), panel);
}

} // namespace toolkit
