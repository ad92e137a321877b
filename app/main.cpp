// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameapplication.h"
#include "remembered.h"
#include "tfzelto.h"

int main(int argc, char *argv[])
{
    GameApplication app(argc, argv);
    TfZelto fZelto(LoadRemembered()); // the defaults unless the player asked to remember
    fZelto.show();
    return app.exec();
}
