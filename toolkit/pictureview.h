#pragma once

#include <QPixmap>
#include <QWidget>
#include <stdexcept>

// A picture file that could not be loaded; the message names the file and the working directory.
class PictureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Shows one picture unscaled from its top-left corner, clipped to the widget.
class PictureView : public QWidget {
    Q_OBJECT

public:
    explicit PictureView(QWidget *parent = nullptr);

    void setPicture(const QPixmap &picture);
    const QPixmap &picture() const { return shown; }

    // Loads a picture file. On failure throws PictureError and the picture on show stays; anything
    // but a regular file (a named pipe, a device, a folder) is refused without being opened.
    // Only the part that fits the widget is kept.
    void loadFromFile(const QString &path);

signals:
    // The first paint of a new picture has been drawn.
    void newPicturePainted();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap shown;
    bool painted = false;
};
