/*
 * Ties F10 in the bar's window to whichever action stands first in the bar at the moment of the
 * press.
 */
#include "menubarkeys.h"

#include <QMenuBar>
#include <QShortcut>

void OpenMenuBarOnF10(QMenuBar *bar)
{
    auto *shortcut = new QShortcut(QKeySequence(Qt::Key_F10), bar->window());
    shortcut->setObjectName(QStringLiteral("openMenuBarOnF10"));
    QObject::connect(shortcut, &QShortcut::activated, bar, [bar] {
        const QList<QAction *> menus = bar->actions();
        if (!menus.isEmpty())
            bar->setActiveAction(menus.first());
    });
}
