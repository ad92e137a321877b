// SPDX-License-Identifier: GPL-3.0-or-later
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

// An invalid size (-1 x -1), which the reader gives when it cannot tell, counts as not too large;
// the check after decoding then decides.
bool tooLarge(QSize size)
{
    return size.width() > MaxPictureSide || size.height() > MaxPictureSide;
}

PictureFile refusedSize(QSize size)
{
    return refused(
        QCoreApplication::translate("PictureFile", "The picture is %1 x %2 pixels; at most %3 x %3 are accepted")
            .arg(size.width())
            .arg(size.height())
            .arg(MaxPictureSide));
}
} // namespace

PictureFile ReadPictureFile(const QString &path)
{
    const QFileInfo file(path);
    // These checks come before the reader, which would open whatever the path names.
    if (!file.exists())
        return refused(QCoreApplication::translate("PictureFile", "File not found"));
    if (!file.isFile())
        return refused(QCoreApplication::translate("PictureFile", "It is not a file"));
    if (!file.isReadable())
        return refused(QCoreApplication::translate("PictureFile", "Permission denied"));

    QImageReader reader(path);
    // Reads the size without decoding the picture.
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

PictureFile ReadPictureFile(const QString &path, qreal devicePixelRatio)
{
    // Read even when a twin will be used, because its size sets the logical size and its errors
    // are the ones reported.
    PictureFile plain = ReadPictureFile(path);
    if (!plain.ok() || devicePixelRatio == 1.0)
        return plain;
    const QSize logical = plain.image.size();
    // Example: 101 x 75 at ratio 1.25 gives 126 x 94 device pixels.
    const QSize device(qRound(logical.width() * devicePixelRatio), qRound(logical.height() * devicePixelRatio));

    QImage source = std::move(plain.image);
    if (devicePixelRatio >= 1.5) {
        const QString twinPath = DoubleSizePath(path);
        // The size is compared before decoding, so a twin that does not match costs little. The
        // twin is held to MaxPictureSide too: for a plain picture of 600 x 400 it would be 1200 x
        // 800 and refused, and the plain one is scaled.
        if (QFileInfo(twinPath).isFile() && QImageReader(twinPath).size() == 2 * logical) {
            if (PictureFile twin = ReadPictureFile(twinPath); twin.ok() && twin.image.size() == 2 * logical)
                source = std::move(twin.image);
        }
    }
    if (source.size() != device) {
        // Smooth scaling of a palette picture crashes in Qt 6.4; scale a true-colour copy.
        source = source.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                     .scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // Replaces any ratio the image already carries, such as the 2 Qt's reader gives an "@2x" file.
    source.setDevicePixelRatio(devicePixelRatio);
    return {std::move(source), QString()};
}

QString DoubleSizePath(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    const qsizetype dot = path.lastIndexOf(u'.');
    // A dot before the last slash belongs to a folder: "dir.d/101" has no suffix and becomes
    // "dir.d/101@2x".
    const qsizetype end = dot > slash ? dot : path.size();
    return path.left(end) + QStringLiteral("@2x") + path.mid(end);
}

} // namespace toolkit
