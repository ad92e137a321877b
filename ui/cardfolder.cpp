// SPDX-License-Identifier: GPL-3.0-or-later
#include "cardfolder.h"

#include "pictures.h"
#include "texts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <utility>

namespace {
// Finds and reads card pictures, from a folder under the working directory or from the one
// installed with the program. The static string here holds an override for the program's folder,
// shared by SetProgramFolder and InstalledCardFolder; empty means the real one.
// ReadCardPictureFile picks the place anew on each call and wraps a read error in a full sentence.
QString &programFolder()
{
    static QString folder;
    return folder;
}

} // namespace

QString InstalledCardFolder()
{
    const QString program = programFolder().isEmpty() ? QCoreApplication::applicationDirPath() : programFolder();
    // cleanPath resolves the ".." in the text alone: "/usr/bin/../share/zelto/" becomes
    // "/usr/share/zelto/". The folder need not exist.
    return QDir::cleanPath(program + QStringLiteral("/../share/zelto/") + QLatin1String(game::PictureFolder));
}

QString SetProgramFolder(const QString &folder)
{
    // Handing back the previous value lets a test restore it afterwards.
    return std::exchange(programFolder(), folder);
}

toolkit::PictureFile ReadCardPictureFile(int pictureNumber, qreal devicePixelRatio)
{
    const QString local = texts::FromUtf8(game::PicturePath(pictureNumber));
    // The existence of the folder decides, not that of the picture: a file missing from a local
    // folder is an error and does not fall back to the installed one.
    if (QFileInfo(QLatin1String(game::PictureFolder)).isDir()) {
        toolkit::PictureFile file = toolkit::ReadPictureFile(local, devicePixelRatio);
        if (!file.ok())
            file.error = QCoreApplication::translate(
                             "CardFolder", "Cannot load the picture \"%1\" from the working directory \"%2\": %3.")
                             .arg(local, QDir::currentPath(), file.error);
        return file;
    }
    const QString folder = InstalledCardFolder();
    const QString installed = folder + u'/' + texts::FromUtf8(game::PictureFileName(pictureNumber));
    // Tested before reading so that the message can say that both folders are missing.
    if (!QFileInfo(folder).isDir())
        return {QImage(),
                QCoreApplication::translate("CardFolder", "Cannot load the picture \"%1\" from the working directory "
                                                          "\"%2\", nor \"%3\" installed with the program: neither "
                                                          "folder exists.")
                    .arg(local, QDir::currentPath(), installed)};
    toolkit::PictureFile file = toolkit::ReadPictureFile(installed, devicePixelRatio);
    if (!file.ok())
        file.error = QCoreApplication::translate("CardFolder", "Cannot load the picture \"%1\" installed with the "
                                                               "program (the working directory \"%2\" has no folder "
                                                               "\"%3\"): %4.")
                         .arg(installed, QDir::currentPath(), QLatin1String(game::PictureFolder), file.error);
    return file;
}
