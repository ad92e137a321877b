// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameapplication.h"
#include "tfzelto.h"

int main(int argc, char *argv[])
{
    GameApplication app(argc, argv);
    TfZelto fZelto;
    fZelto.show();
    return app.exec();
}
