// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace toolkit {

// Shows one picture unscaled from its top-left corner, clipped to the widget.
class PictureView : public QWidget {
    Q_OBJECT

public:
    explicit PictureView(QWidget *parent = nullptr);

    void setPicture(const QPixmap &picture);
    const QPixmap &picture() const { return shown; }

    // An image made ready to be shown at its device pixel ratio: only the part that fits the widget
    // is kept.
    QPixmap prepare(QImage image) const;
    void showImage(QImage image) { setPicture(prepare(std::move(image))); }

signals:
    // The first paint of a new picture has been drawn.
    void newPicturePainted();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap shown;
    bool painted = false;
};

} // namespace toolkit
