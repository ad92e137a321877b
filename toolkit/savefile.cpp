// SPDX-License-Identifier: GPL-3.0-or-later
#include "savefile.h"

#include <QFileDialog>
#include <QSaveFile>

namespace toolkit {

namespace {
SaveFileChooser &chooser()
{
    static SaveFileChooser current;
    return current;
}
} // namespace

QString ChooseSaveFile(QWidget *parent, const QString &caption, const QString &suggested, const QString &filter)
{
    if (chooser())
        return chooser()(parent, caption, suggested, filter);
    return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
}

SaveFileChooser SetSaveFileChooser(SaveFileChooser replacement)
{
    return std::exchange(chooser(), std::move(replacement));
}

QString WriteWholeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // Where no file may be made beside it (a folder without write access), write in place.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (file.write(bytes) != bytes.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return error;
    }
    if (!file.commit())
        return file.errorString();
    return QString();
}

} // namespace toolkit
