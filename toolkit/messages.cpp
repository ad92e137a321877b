// SPDX-License-Identifier: GPL-3.0-or-later
#include "messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QWidget>
#include <vector>

namespace toolkit {

namespace {
// Returned by reference so that the setter can swap it in place; an empty function means the
// built-in box. The static is made at first use, so initialisation order across files does not
// matter.
MessagePresenter &presenter()
{
    static MessagePresenter current;
    return current;
}

QuestionPresenter &asker()
{
    static QuestionPresenter current;
    return current;
}

// A notice lives on the heap and returns at once; the other kinds stay on the stack and run their
// own event loop until closed, so timers and handlers can run inside this call.
void showMessageBox(QWidget *parent, MessageKind kind, const QString &caption, const QString &text)
{
    if (kind == MessageKind::Notice) {
        auto *box = new QMessageBox(QMessageBox::Warning, caption, text, QMessageBox::Ok, parent);
        // No pointer to the box is kept, so it has to delete itself when closed.
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setAttribute(Qt::WA_ShowWithoutActivating);
        box->setWindowModality(Qt::NonModal);
        box->show();
        return;
    }
    QMessageBox box(kind == MessageKind::Error ? QMessageBox::Critical : QMessageBox::Information, caption, text,
                    QMessageBox::Ok, parent);
    box.exec();
}

// Boxes open now: a timer tick can run inside a box's own event loop.
int openBoxes = 0;

struct HeldReport {
    // The parent may be destroyed while the report waits; the pointer is then null and the box
    // opens without a parent.
    QPointer<QWidget> parent;
    QString caption;
    QString text;
};
std::vector<HeldReport> heldReports;

void present(QWidget *parent, MessageKind kind, const QString &caption, const QString &text)
{
    ++openBoxes;
    // A guard, so the count also falls when a presenter throws; a count left too high would hold
    // back all later reports.
    const auto closed = qScopeGuard([] { --openBoxes; });
    if (presenter())
        presenter()(parent, kind, caption, text);
    else
        showMessageBox(parent, kind, caption, text);
}
} // namespace

void ShowMessage(QWidget *parent, MessageKind kind, const QString &caption, const QString &text)
{
    // A call made from inside another box finds the count still above zero here and leaves the
    // held reports to the outer call. Example: box A is open (1), its event loop shows B (2, then
    // 1 again), and the loop below runs only after A closes (0).
    present(parent, kind, caption, text);
    // Reports raised while a box was open come now, one box at a time.
    while (openBoxes == 0 && !heldReports.empty()) {
        // Copied and erased before it is shown: the box's event loop may add reports to the
        // vector, which would invalidate a reference into it.
        const HeldReport next = heldReports.front();
        heldReports.erase(heldReports.begin());
        present(next.parent, MessageKind::Error, next.caption, next.text);
    }
}

bool AskQuestion(QWidget *parent, const QString &caption, const QString &text, const QString &first,
                 const QString &second, bool firstIsDefault)
{
    ++openBoxes;
    const auto closed = qScopeGuard([] { --openBoxes; });
    if (asker())
        return asker()(parent, caption, text, first, second, firstIsDefault);
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, parent);
    QPushButton *one = box.addButton(first, QMessageBox::AcceptRole);
    QPushButton *two = box.addButton(second, QMessageBox::RejectRole);
    box.setDefaultButton(firstIsDefault ? one : two);
    // Esc or closing the window counts as the default answer: with firstIsDefault false it gives
    // the second button, so the function returns false.
    box.setEscapeButton(firstIsDefault ? one : two);
    box.exec();
    return box.clickedButton() == one;
}

QuestionPresenter SetQuestionPresenter(QuestionPresenter replacement)
{
    return std::exchange(asker(), std::move(replacement));
}

// Does not touch openBoxes, since nothing waits for the notice: an error can still be shown while
// it is up.
void ShowNotice(QWidget *parent, const QString &caption, const QString &text)
{
    if (presenter())
        presenter()(parent, MessageKind::Notice, caption, text);
    else
        showMessageBox(parent, MessageKind::Notice, caption, text);
}

MessagePresenter SetMessagePresenter(MessagePresenter replacement)
{
    return std::exchange(presenter(), std::move(replacement));
}

void ReportHandlerError(QWidget *parent, const QString &message)
{
    const QString caption = parent ? parent->window()->windowTitle() : QApplication::applicationDisplayName();
    if (openBoxes == 0) {
        ShowMessage(parent, MessageKind::Error, caption, message);
        return;
    }
    // Never a second box over an open one: the report waits until that box is closed.
    for (const HeldReport &held : heldReports)
        if (held.text == message)
            return;
    // Only the texts were compared above, so an equal message with another parent or caption is
    // not queued twice.
    heldReports.push_back({parent, caption, message});
}

} // namespace toolkit
