// SPDX-License-Identifier: GPL-3.0-or-later
#include "keptpanelstyle.h"

#include <QApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyleFactory>
#include <QStyleOptionFrame>

namespace toolkit {

KeptPanelStyle::KeptPanelStyle(QStyle *base) : QProxyStyle(base) {}

KeptPanelStyle *KeptPanelStyle::OfApplicationStyle(QObject *parent)
{
    const QStyle *current = QApplication::style();
    QStyle *base = current ? QStyleFactory::create(current->name()) : nullptr;
    if (!base)
        return nullptr;
    auto *style = new KeptPanelStyle(base);
    style->setParent(parent);
    return style;
}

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
    QString key = QStringLiteral("zelto-panel-%1x%2-%3-%4-%5-%6-%7-%8-%9")
                      .arg(option->rect.width())
                      .arg(option->rect.height())
                      .arg(uint(option->state), 0, 16)
                      .arg(int(option->direction))
                      .arg(ratio)
                      .arg(frame->lineWidth)
                      .arg(frame->midLineWidth)
                      .arg(int(frame->features))
                      .arg(int(frame->frameShape));
    const QPalette::ColorGroup group = option->palette.currentColorGroup();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const QBrush &brush = option->palette.brush(group, QPalette::ColorRole(role));
        if (brush.style() != Qt::SolidPattern && brush.style() != Qt::NoBrush) {
            QProxyStyle::drawPrimitive(element, option, painter, widget); // a texture or gradient: no key
            return;
        }
        key += QString::number(quint64(brush.color().rgba64()), 36) + u'.';
    }
    QPixmap panel;
    if (!QPixmapCache::find(key, &panel)) {
        panel = QPixmap((QSizeF(option->rect.size()) * ratio).toSize());
        panel.setDevicePixelRatio(ratio);
        panel.fill(Qt::transparent);
        QStyleOptionFrame moved = *frame;
        moved.rect = QRect(QPoint(), option->rect.size());
        QPainter draw(&panel);
        QProxyStyle::drawPrimitive(element, &moved, &draw, widget);
        draw.end();
        QPixmapCache::insert(key, panel);
    }
    painter->drawPixmap(option->rect.topLeft(), panel);
}

} // namespace toolkit
