// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's records and settings in a scratch folder of their own, removed with it: made
// before the application, so that nothing a run writes lands in the user's folders.

#include <QTemporaryDir>

class ScratchHome {
public:
    ScratchHome()
    {
        qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
    }

private:
    QTemporaryDir dir;
};
