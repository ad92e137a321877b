// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QLineEdit;
class QString;
class QWidget;

// A line edit as a screen reader should hear it: editable while the player can type into it, and
// read-only, not editable, while the player cannot (Qt 6.4 calls every line edit editable). Its
// name, value, text, caret and selection are those of the edit. Call it right after making the
// edit, before anything asks for its accessible interface.
void UseAccessibleField(QLineEdit *edit);

// Sets the accessible name, which tells the accessibility clients of the change so that a screen
// reader announces it; nothing when it is the same, so that nothing is announced twice.
void ChangeAccessibleName(QWidget *widget, const QString &name);
