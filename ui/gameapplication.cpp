#include "gameapplication.h"

#include "imagetransfer.h"
#include "pixels.h"

GameApplication::GameApplication(int &argc, char **argv) : PreviewApplication(prepareEnvironment(argc), argv)
{
    setApplicationDisplayName(QStringLiteral("Card reaction game"));
    setDesktopFileName(QStringLiteral("io.github.zelto.Zelto")); // the installed entry, for its icon
}

int &GameApplication::prepareEnvironment(int &argc)
{
    UseDesignedPixels();
    UseSocketImageTransfer();
    return argc;
}
