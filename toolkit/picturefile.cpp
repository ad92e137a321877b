#include "picturefile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>

namespace toolkit {

namespace {
PictureFile refused(const QString &reason)
{
    return {QImage(), reason};
}
} // namespace

PictureFile ReadPictureFile(const QString &path)
{
    const QFileInfo file(path);
    if (!file.exists())
        return refused(QCoreApplication::translate("PictureFile", "File not found"));
    if (!file.isFile())
        return refused(QCoreApplication::translate("PictureFile", "It is not a file"));
    if (!file.isReadable())
        return refused(QCoreApplication::translate("PictureFile", "Permission denied"));

    QImageReader reader(path);
    const QSize claimed = reader.size();
    if (claimed.width() > MaxPictureSide || claimed.height() > MaxPictureSide)
        return refused(
            QCoreApplication::translate("PictureFile", "The picture is %1 x %2 pixels; at most %3 x %3 are accepted")
                .arg(claimed.width())
                .arg(claimed.height())
                .arg(MaxPictureSide));
    QImage image = reader.read();
    if (image.isNull())
        return refused(reader.errorString());
    return {std::move(image), QString()};
}

} // namespace toolkit
