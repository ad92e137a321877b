// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a card picture, read the way the window reads one: from a file, through
// ReadPictureFile, plain and for a screen of device pixel ratio 2. Either a picture within the size
// limit comes back, or a reason and no picture; for the screen, the same answer at twice the size.
#include "picturefile.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
QString picturePath;

[[noreturn]] void broken(const char *what, const toolkit::PictureFile &picture)
{
    std::fprintf(stderr, "ReadPictureFile: %s (image %d x %d, error \"%s\")\n", what, picture.image.width(),
                 picture.image.height(), qPrintable(picture.error));
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    static QTemporaryDir folder; // private, removed at exit
    if (!folder.isValid()) {
        std::fprintf(stderr, "No temporary folder: %s\n", qPrintable(folder.errorString()));
        std::exit(1);
    }
    picturePath = folder.filePath(QStringLiteral("101.png")); // named like a card
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    {
        QFile file(picturePath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size)) {
            std::fprintf(stderr, "Cannot write %s\n", qPrintable(picturePath));
            std::exit(1);
        }
    }
    const toolkit::PictureFile picture = toolkit::ReadPictureFile(picturePath);
    if (picture.ok()) {
        if (picture.image.isNull())
            broken("accepted without a picture", picture);
        if (picture.image.width() > toolkit::MaxPictureSide || picture.image.height() > toolkit::MaxPictureSide)
            broken("accepted a picture over the size limit", picture);
    } else {
        if (!picture.image.isNull())
            broken("refused, but a picture came back", picture);
        if (picture.error.trimmed().isEmpty())
            broken("refused without a reason", picture);
    }

    // There is no double-size twin beside it: the plain picture, scaled.
    const toolkit::PictureFile forScreen = toolkit::ReadPictureFile(picturePath, 2.0);
    if (forScreen.error != picture.error)
        broken("for the screen, another answer than plain", forScreen);
    if (picture.ok() &&
        (forScreen.image.size() != 2 * picture.image.size() || forScreen.image.devicePixelRatio() != 2.0))
        broken("for the screen, not twice the plain picture", forScreen);
    return 0;
}
