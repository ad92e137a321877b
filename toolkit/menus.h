// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAction>
#include <QList>

class QMenuBar;

namespace toolkit {

// Check marks that only the program sets: puts the mark on `on` and takes it off the other
// items of the group, in the group's order. Call it from the items' triggered handler, after Qt
// flipped the clicked item's mark by itself.
void CheckOnly(const QList<QAction *> &group, const QAction *on);

// A menu item whose check mark the program sets.
QAction *AddCheckItem(QWidget *menu, const QString &objectName, const QString &caption, bool checked);

// F10 opens the first menu of the bar, as in most Linux desktop programs; from there the arrow keys,
// Return and Esc work the menus. Alt alone already reaches the bar where the style offers it (Fusion
// does). No letter becomes a shortcut, so every typed character still reaches the window.
void OpenMenuBarOnF10(QMenuBar *bar);

} // namespace toolkit
