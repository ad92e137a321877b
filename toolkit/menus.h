// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAction>
#include <QList>

class QMenuBar;

namespace toolkit {

// A menu item whose check mark the program sets: Qt flips it by itself when clicked, so the
// item's triggered handler sets the marks of its group again from the program's state.
QAction *AddCheckItem(QWidget *menu, const QString &objectName, const QString &caption, bool checked);

// F10 opens the first menu of the bar, as in most Linux desktop programs; from there the arrow keys,
// Return and Esc work the menus. Alt alone already reaches the bar where the style offers it (Fusion
// does). No letter becomes a shortcut, so every typed character still reaches the window.
void OpenMenuBarOnF10(QMenuBar *bar);

} // namespace toolkit
