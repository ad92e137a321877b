// SPDX-License-Identifier: GPL-3.0-or-later
// The reference start: a bare Qt window with a menu bar and one label, ending after its first paint.

#include "firstpaint.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("Game"));
    window.setCentralWidget(new QLabel(QStringLiteral("Card reaction game")));
    window.resize(660, 239);
    window.show();
    FirstPaintQuit quit(&window);
    return app.exec();
}
