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

// The largest picture accepted, in either direction; a bigger one is refused from its header alone,
// before any decoding (a big picture takes longer to decode than a card is on show).
constexpr int MaxPictureSide = 1024;

// Reads a picture file. Only a regular, readable file is opened (a named pipe waits for a writer,
// a device may never end); the reason of a failure is a sentence for the player ("File not found",
// "Permission denied", "The picture is 4000 x 5000 pixels; ..."), in the application's language.
PictureFile ReadPictureFile(const QString &path);

} // namespace toolkit
