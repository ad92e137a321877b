#include "picturefile.h"

#include <QFileInfo>
#include <QImageReader>

namespace toolkit {

namespace {
PictureFile refused(const QString &reason)
{
    return {QImage(), reason};
}

bool tooLarge(QSize size)
{
    return size.width() > MaxPictureSide || size.height() > MaxPictureSide;
}

PictureFile refusedSize(QSize size)
{
    return refused(QStringLiteral("The picture is %1 x %2 pixels; at most %3 x %3 are accepted")
                       .arg(size.width())
                       .arg(size.height())
                       .arg(MaxPictureSide));
}
} // namespace

PictureFile ReadPictureFile(const QString &path)
{
    const QFileInfo file(path);
    if (!file.exists())
        return refused(QStringLiteral("File not found"));
    if (!file.isFile())
        return refused(QStringLiteral("It is not a file"));
    if (!file.isReadable())
        return refused(QStringLiteral("Permission denied"));

    QImageReader reader(path);
    const QSize claimed = reader.size();
    if (tooLarge(claimed))
        return refusedSize(claimed);
    QImage image = reader.read();
    if (image.isNull())
        return refused(reader.errorString());
    // A header can tell less than the truth: a GIF gives the size of its frame, and the picture
    // is as large as its screen.
    if (tooLarge(image.size()))
        return refusedSize(image.size());
    return {std::move(image), QString()};
}

} // namespace toolkit
