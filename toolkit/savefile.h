// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class QWidget;

namespace toolkit {

// Asks the user for a file to save into: the chosen path, or empty when they cancelled.
using SaveFileChooser =
    std::function<QString(QWidget *parent, const QString &caption, const QString &suggested, const QString &filter)>;

QString ChooseSaveFile(QWidget *parent, const QString &caption, const QString &suggested, const QString &filter);

// Replaces the chooser (tests answer it this way); an empty one restores QFileDialog.
// Returns the chooser that was in place.
SaveFileChooser SetSaveFileChooser(SaveFileChooser chooser);

// Writes the bytes to the file whole, or leaves the file as it was: returns why it could not, in
// the user's language, or an empty text when the bytes are on the disk. Only a regular file (or a
// link to one) is replaced, or a new one made: a folder, a device, a pipe or a socket at the path
// is refused untouched. The bytes go to a new file beside it, synced to the disk, that then takes the
// file's name, so a save that fails half way leaves the old file whole; a folder where no new file
// may be made refuses the save.
QString WriteWholeFile(const QString &path, const QByteArray &bytes);

} // namespace toolkit
