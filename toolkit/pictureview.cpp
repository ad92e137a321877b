// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictureview.h"

#include <QPainter>
#include <QtMath>

namespace toolkit {

PictureView::PictureView(QWidget *parent) : QWidget(parent) {}

void PictureView::setPicture(const QPixmap &picture)
{
    shown = picture;
    painted = false;
    update();
}

QPixmap PictureView::prepare(QImage image) const
{
    // Only the top-left corner is ever on show; keep no more of a big picture.
    const qreal ratio = image.devicePixelRatio();
    const QSize fits(qCeil(width() * ratio), qCeil(height() * ratio));
    if (image.width() > fits.width() || image.height() > fits.height()) {
        image = image.copy(QRect(QPoint(0, 0), image.size().boundedTo(fits)));
        image.setDevicePixelRatio(ratio);
    }
    return QPixmap::fromImage(std::move(image));
}

void PictureView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, shown);
    if (!painted) {
        painted = true;
        emit newPicturePainted();
    }
}

} // namespace toolkit
