// SPDX-License-Identifier: GPL-3.0-or-later
#include "menus.h"

#include <QMenuBar>
#include <QShortcut>
#include <QWidget>

namespace toolkit {

QAction *AddCheckItem(QWidget *menu, const QString &objectName, const QString &caption, bool checked)
{
    auto *item = new QAction(caption, menu);
    item->setObjectName(objectName);
    item->setCheckable(true);
    // Set before the caller gets the item, so a handler the caller connects later does not hear of
    // this first mark.
    item->setChecked(checked);
    menu->addAction(item);
    return item;
}

void OpenMenuBarOnF10(QMenuBar *bar)
{
    auto *shortcut = new QShortcut(QKeySequence(Qt::Key_F10), bar->window());
    shortcut->setObjectName(QStringLiteral("openMenuBarOnF10"));
    // With the bar as context the connection ends when the bar is destroyed, although the shortcut
    // belongs to the window.
    QObject::connect(shortcut, &QShortcut::activated, bar, [bar] {
        const QList<QAction *> menus = bar->actions();
        if (!menus.isEmpty())
            bar->setActiveAction(menus.first());
    });
}

} // namespace toolkit
