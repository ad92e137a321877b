// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameapplication.h"

#include "translations.h"

#include <QByteArray>
#include <QLocale>
#include <QtGlobal>

namespace {
// The layout is in designed pixels, which the platform scales as a whole: the desktop's scale
// (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS, Xft.dpi under X, the compositor's scale under
// Wayland) becomes Qt's device pixel ratio, fractional scales included, and the window, its
// pixel-sized fonts and its pictures grow together. Two settings would size some text apart from
// the window, so they go: QT_FONT_DPI scales point-sized fonts (menus, message boxes) on top of the
// scale, and QT_USE_PHYSICAL_DPI derives a scale from the monitor's measured size instead of the
// desktop's choice.
void useDesktopScale()
{
    for (const char *name : {"QT_FONT_DPI", "QT_USE_PHYSICAL_DPI", "QT_ENABLE_HIGHDPI_SCALING"})
        qunsetenv(name);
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
    UseLanguage(QLocale::system());
    // No application display name: the platforms would append it to every window title.
    setDesktopFileName(QStringLiteral("io.github.zelto.Zelto")); // the installed entry, for its icon
}

int &GameApplication::prepareEnvironment(int &argc)
{
    useDesktopScale();
    useSocketImageTransfer();
    return argc;
}
