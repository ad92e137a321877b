#pragma once

#include <QAction>
#include <initializer_list>

// Check marks that only the program sets: puts the mark on `on` and takes it off the other
// items of the group, in the group's order. Call it from the items' triggered handler, after Qt
// flipped the clicked item's mark by itself.
void CheckOnly(std::initializer_list<QAction *> group, const QAction *on);

// A menu item whose check mark the program sets.
QAction *AddCheckItem(QWidget *menu, const QString &objectName, const QString &caption, bool checked);
