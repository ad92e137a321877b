// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

namespace toolkit {

// The outcome of reading one picture file: the image, or why there is none.
struct PictureFile {
    QImage image;
    QString error; // empty when the image was read

    bool ok() const { return error.isEmpty(); }
};

// The largest picture accepted, in either direction; a bigger one is refused from its header,
// before any decoding (a big picture takes longer to decode than a card is on show), or once
// decoded when the header told less.
constexpr int MaxPictureSide = 1024;

// Reads a picture file. Only a regular, readable file is opened (a named pipe waits for a writer,
// a device may never end); the reason of a failure is a sentence for the player ("File not found",
// "Permission denied", "The picture is 4000 x 5000 pixels; ..."), in the application's language.
PictureFile ReadPictureFile(const QString &path);

// Reads the picture for a screen of the given device pixel ratio, to be drawn at the plain
// picture's size in logical pixels (the image carries the ratio). At a ratio of 1.5 or more the
// double-size twin beside the file (DoubleSizePath) is taken when it is readable and has exactly
// twice the plain picture's size; otherwise the plain picture, smoothly scaled when the ratio is not 1.
// At ratio 1 this is ReadPictureFile(path), pixel for pixel. Errors are those of the plain picture.
PictureFile ReadPictureFile(const QString &path, qreal devicePixelRatio);

// The twin of a picture drawn with twice the pixels, named as Qt names them: "dir/101.png" gives
// "dir/101@2x.png".
QString DoubleSizePath(const QString &path);

} // namespace toolkit
