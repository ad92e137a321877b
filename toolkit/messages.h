// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace toolkit {

enum class MessageKind { Information, Error, Notice };

// Shows a modal message box with one OK button and returns when it is closed.
using MessagePresenter =
    std::function<void(QWidget *parent, MessageKind kind, const QString &caption, const QString &text)>;

void ShowMessage(QWidget *parent, MessageKind kind, const QString &caption, const QString &text);

// Replaces the presenter (tests answer boxes this way); an empty one restores QMessageBox.
// Returns the presenter that was in place.
MessagePresenter SetMessagePresenter(MessagePresenter presenter);

// Asks a question with two answers, the default one chosen by Return or Esc: returns whether the
// first answer was given.
using QuestionPresenter = std::function<bool(QWidget *parent, const QString &caption, const QString &text,
                                             const QString &first, const QString &second, bool firstIsDefault)>;

bool AskQuestion(QWidget *parent, const QString &caption, const QString &text, const QString &first,
                 const QString &second, bool firstIsDefault);

// Replaces the asker (tests answer this way); an empty one restores QMessageBox. Returns the one
// that was in place.
QuestionPresenter SetQuestionPresenter(QuestionPresenter presenter);

// A note that does not wait for an answer and leaves the keyboard where it is, so that a round
// plays on: a box of its own, closed by its OK. Goes through the message presenter.
void ShowNotice(QWidget *parent, const QString &caption, const QString &text);

// The report of an error raised in a handler: one error box, captioned like the window. Raised
// while a box is open, it waits until that box is closed (the same report only once).
void ReportHandlerError(QWidget *parent, const QString &message);

} // namespace toolkit
