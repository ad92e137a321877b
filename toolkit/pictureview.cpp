#include "pictureview.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

PictureView::PictureView(QWidget *parent) : QWidget(parent) {}

void PictureView::setPicture(const QPixmap &picture)
{
    shown = picture;
    painted = false;
    update();
}

namespace {
PictureError loadError(const QString &path, const QString &reason)
{
    return PictureError(QStringLiteral("Cannot load the picture \"%1\" from the working directory \"%2\": %3.")
                            .arg(path, QDir::currentPath(), reason)
                            .toStdString());
}
} // namespace

void PictureView::loadFromFile(const QString &path)
{
    // Only a regular file: opening a named pipe waits for a writer, and a device may never end.
    const QFileInfo file(path);
    if (file.exists() && !file.isFile())
        throw loadError(path, QStringLiteral("It is not a file"));
    // QImageReader refuses a picture whose header claims more than its allocation limit.
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull())
        throw loadError(path, reader.errorString());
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
