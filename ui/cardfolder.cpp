// SPDX-License-Identifier: GPL-3.0-or-later
#include "cardfolder.h"

#include "pictures.h"
#include "texts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <utility>

namespace {
// Chooses the folder a deck's pictures are read from and words the failures for the player.
// SourceOf makes the choice for both ReadCardPictureFile and DeckProblem, so the check and the
// reading follow the same rule. The presence of the deck's folder under the working directory
// decides, not that of a single picture: one missing there is not looked for among the installed
// ones. The string kept here replaces the executable's folder when SetProgramFolder has filled it;
// while it is empty, InstalledCardFolder asks Qt for the real one.
QString &programFolder()
{
    static QString folder;
    return folder;
}

// "./<folder>/<number>.png", relative to the working directory.
QString LocalPath(game::TDeckStyle deck, int pictureNumber)
{
    return QStringLiteral("./%1/%2").arg(QLatin1String(DeckFolderName(deck)),
                                         texts::FromUtf8(game::PictureFileName(pictureNumber)));
}

// Where a picture of the deck is read from now, and whether that folder exists.
struct PictureSource {
    // Filled in even when the folder does not exist, so that a message can name the place that was
    // tried.
    QString path;
    bool local;
    // Always true for a local source, as SourceOf picks that one only after finding its folder.
    bool folderExists;
};

PictureSource SourceOf(game::TDeckStyle deck, int pictureNumber)
{
    // The bare name is resolved against the working directory at this moment. A plain file of that
    // name does not count as a folder.
    if (QFileInfo(QLatin1String(DeckFolderName(deck))).isDir())
        return {LocalPath(deck, pictureNumber), true, true};
    const QString folder = InstalledCardFolder(deck);
    return {folder + u'/' + texts::FromUtf8(game::PictureFileName(pictureNumber)), false, QFileInfo(folder).isDir()};
}
} // namespace

const char *DeckFolderName(game::TDeckStyle deck)
{
    // The classic deck leaves the switch and takes the return below, as would a value outside the
    // enumeration.
    switch (deck) {
    case game::TDeckStyle::FourColours:
        return "cmagedeck-four-colours";
    case game::TDeckStyle::LargePrint:
        return "cmagedeck-large-print";
    case game::TDeckStyle::Classic:
        break;
    }
    return game::PictureFolder;
}

QString InstalledCardFolder(game::TDeckStyle deck)
{
    const QString program = programFolder().isEmpty() ? QCoreApplication::applicationDirPath() : programFolder();
    // The cleaning works on the text alone, so the folder need not exist: from /usr/bin the path
    // becomes /usr/share/zelto/ and the deck's folder.
    return QDir::cleanPath(program + QStringLiteral("/../share/zelto/") + QLatin1String(DeckFolderName(deck)));
}

QString SetProgramFolder(const QString &folder)
{
    // Handing back the old value lets a caller restore it with a second call.
    return std::exchange(programFolder(), folder);
}

toolkit::PictureFile ReadCardPictureFile(int pictureNumber, qreal devicePixelRatio, game::TDeckStyle deck)
{
    // Needed for an installed picture too, since the message for two absent folders names the
    // local path first.
    const QString local = LocalPath(deck, pictureNumber);
    const PictureSource source = SourceOf(deck, pictureNumber);
    if (source.local) {
        toolkit::PictureFile file = toolkit::ReadPictureFile(local, devicePixelRatio);
        // The reader's reason becomes the last part of the sentence. One arg call with all the
        // values fills the places in a single pass, so a percent sign in a path is not taken for a
        // place.
        if (!file.ok())
            file.error = QCoreApplication::translate(
                             "CardFolder", "Cannot load the picture \"%1\" from the working directory \"%2\": %3.")
                             .arg(local, QDir::currentPath(), file.error);
        return file;
    }
    const QString &installed = source.path;
    // Tested before reading, so that the player is told of both places instead of a bare read
    // error.
    if (!source.folderExists)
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
                         .arg(installed, QDir::currentPath(), QLatin1String(DeckFolderName(deck)), file.error);
    return file;
}

QString DeckProblem(game::TDeckStyle deck)
{
    const QSize size(game::PictureWidth, game::PictureHeight);
    // The numbers run through the faces 101 to 152 and end at the back, 155; 153 and 154 lie
    // between them and are skipped, which leaves 53 pictures.
    for (int number = game::FirstFacePictureNumber; number <= game::BackPictureNumber; ++number) {
        if (number > game::LastFacePictureNumber && number != game::BackPictureNumber)
            continue;
        // Looked up for each picture, as a read would do, so a folder that appears or goes during
        // the check is noticed.
        const PictureSource source = SourceOf(deck, number);
        if (!source.folderExists)
            return QCoreApplication::translate("CardFolder", "Neither the working directory \"%1\" has a folder "
                                                             "\"%2\" nor is one installed with the program (\"%3\").")
                .arg(QDir::currentPath(), QLatin1String(DeckFolderName(deck)), InstalledCardFolder(deck));
        // Only a regular file is opened: a named pipe would wait for a writer.
        const QFileInfo info(source.path);
        // A missing, irregular or unreadable file yields an invalid size, which differs from the
        // expected one, so the single comparison below catches all these cases along with a wrong
        // size.
        const QSize found = info.isFile() ? QImageReader(source.path).size() : QSize();
        // The first bad picture ends the check. A local path is made absolute for the message, so
        // the player sees the full place and not one starting with a dot.
        if (found != size)
            return QCoreApplication::translate("CardFolder", "The picture \"%1\" is missing, unreadable or not %2 x %3 "
                                                             "pixels.")
                .arg(QDir::cleanPath(source.local ? QDir::current().filePath(source.path) : source.path))
                .arg(size.width())
                .arg(size.height());
    }
    return {};
}
