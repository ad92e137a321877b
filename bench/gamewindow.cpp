// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start, exactly as app/main.cpp makes it, ending after the window's first paint.

#include "firstpaint.h"
#include "gameapplication.h"
#include "tfzelto.h"

int main(int argc, char *argv[])
{
    GameApplication app(argc, argv);
    TfZelto fZelto;
    fZelto.show();
    FirstPaintQuit quit(&fZelto);
    return app.exec();
}
