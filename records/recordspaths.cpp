// SPDX-License-Identifier: GPL-3.0-or-later
#include "recordspaths.h"

#include <QStandardPaths>

namespace records {

// Builds both paths afresh on each call from Qt's writable base directories, adding the program's
// folder and the file name.
QString ResultsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/zelto/results.sqlite");
}

QString SettingsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/zelto/zelto.conf");
}

} // namespace records
