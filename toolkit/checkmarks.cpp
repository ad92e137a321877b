/*
 * Makes menu items checkable under their menu's ownership, and marks a group by comparing
 * pointers, so a null `on` clears every mark.
 */
#include "checkmarks.h"

#include <QWidget>

void CheckOnly(std::initializer_list<QAction *> group, const QAction *on)
{
    for (QAction *item : group)
        item->setChecked(item == on);
}

QAction *AddCheckItem(QWidget *menu, const QString &objectName, const QString &caption, bool checked)
{
    auto *item = new QAction(caption, menu);
    item->setObjectName(objectName);
    item->setCheckable(true);
    item->setChecked(checked);
    menu->addAction(item);
    return item;
}
