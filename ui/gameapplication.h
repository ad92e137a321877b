// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "previewapplication.h"

// The application object as the program makes it: the desktop's scale applied to the whole window,
// the window's pixels sent over the X connection, the preview of typed keys, the system's language,
// and the program's names.
// Tests and benchmarks make it the same way.
class GameApplication : public toolkit::PreviewApplication {
    Q_OBJECT

public:
    GameApplication(int &argc, char **argv);

private:
    // Sets the environment that Qt reads while the base class is being built.
    static int &prepareEnvironment(int &argc);
};
