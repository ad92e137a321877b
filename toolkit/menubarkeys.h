#pragma once

class QMenuBar;

// F10 opens the first menu of the bar, as in most Linux desktop programs; from there the arrow keys,
// Return and Esc work the menus. Alt alone already reaches the bar where the style offers it (Fusion
// does). No letter becomes a shortcut, so every typed character still reaches the window.
void OpenMenuBarOnF10(QMenuBar *bar);
