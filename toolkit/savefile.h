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

// Writes the bytes to the file whole, or leaves the file as it was: returns why it could not.
QString WriteWholeFile(const QString &path, const QByteArray &bytes);

} // namespace toolkit
