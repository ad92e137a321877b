#include "pictureview.h"

#include <QDir>
#include <QImageReader>
#include <QPainter>

PictureView::PictureView(QWidget *parent) : QWidget(parent) {}

void PictureView::setPicture(const QPixmap &picture)
{
    shown = picture;
    painted = false;
    update();
}

void PictureView::loadFromFile(const QString &path)
{
    // QImageReader refuses a picture whose header claims more than its allocation limit.
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull()) {
        const QString reason = reader.errorString();
        throw PictureError(QStringLiteral("Cannot load the picture \"%1\" from the working directory \"%2\": %3.")
                               .arg(path, QDir::currentPath(), reason)
                               .toStdString());
    }
    // Only the top-left corner is ever on show; keep no more of a big picture.
    if (image.width() > width() || image.height() > height())
        image = image.copy(QRect(QPoint(0, 0), image.size().boundedTo(size())));
    setPicture(QPixmap::fromImage(std::move(image)));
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
