// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QLocale;

// Speaks `locale`'s language from now on, or English when the program has no translation into it:
// the program's own texts from the translations compiled into it (German, French), and Qt's texts in
// the same language, such as the buttons of the message boxes, from Qt's translations on the system
// (Debian: qt6-translations-l10n). Replaces the language used before. Windows made afterwards speak it.
void UseLanguage(const QLocale &locale);
