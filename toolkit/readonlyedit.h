// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QLineEdit;

namespace toolkit {

// Qt 6.4's QLineEdit takes text committed by an input method (a dead key, compose) even while it is
// read-only. After this call the edit drops such text while it is read-only, as it drops typed keys.
void RefuseInputMethodWhileReadOnly(QLineEdit *edit);

} // namespace toolkit
