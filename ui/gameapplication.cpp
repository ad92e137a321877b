#include "gameapplication.h"

#include <QByteArray>
#include <QtGlobal>

namespace {
// The designed pixel sizes are the real ones on every screen: no scaling by the screen's dpi.
void useDesignedPixels()
{
    for (const char *name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_USE_PHYSICAL_DPI", "QT_FONT_DPI"})
        qunsetenv(name);
    qputenv("QT_ENABLE_HIGHDPI_SCALING", QByteArrayLiteral("0"));
}

// Under X, Qt hands a window's pixels to the server through shared memory, and before it paints
// again into an area the server may still be reading it waits for a round trip to the server: every
// card's paint then waits for the X server, for several milliseconds when the server is busy.
// Sent over the connection instead, the pixels are the server's at once and a paint waits for nobody.
void useSocketImageTransfer()
{
    qputenv("QT_XCB_NO_MITSHM", QByteArrayLiteral("1"));
}
} // namespace

GameApplication::GameApplication(int &argc, char **argv) : PreviewApplication(prepareEnvironment(argc), argv)
{
    setApplicationDisplayName(QStringLiteral("Card reaction game"));
    setDesktopFileName(QStringLiteral("io.github.zelto.Zelto")); // the installed entry, for its icon
}

int &GameApplication::prepareEnvironment(int &argc)
{
    useDesignedPixels();
    useSocketImageTransfer();
    return argc;
}
