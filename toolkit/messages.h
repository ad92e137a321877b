// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace toolkit {

enum class MessageKind { Information, Error };

// Shows a modal message box with one OK button and returns when it is closed.
using MessagePresenter =
    std::function<void(QWidget *parent, MessageKind kind, const QString &caption, const QString &text)>;

void ShowMessage(QWidget *parent, MessageKind kind, const QString &caption, const QString &text);

// Replaces the presenter (tests answer boxes this way); an empty one restores QMessageBox.
// Returns the presenter that was in place.
MessagePresenter SetMessagePresenter(MessagePresenter presenter);

// The report of an error raised in a handler: one error box, captioned like the window. Raised
// while a box is open, it waits until that box is closed (the same report only once).
void ReportHandlerError(QWidget *parent, const QString &message);

} // namespace toolkit
