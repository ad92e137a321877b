// SPDX-License-Identifier: GPL-3.0-or-later
#include "messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QWidget>
#include <vector>

namespace toolkit {

namespace {
MessagePresenter &presenter()
{
    static MessagePresenter current;
    return current;
}

void showMessageBox(QWidget *parent, MessageKind kind, const QString &caption, const QString &text)
{
    QMessageBox box(kind == MessageKind::Error ? QMessageBox::Critical : QMessageBox::Information, caption, text,
                    QMessageBox::Ok, parent);
    box.exec();
}

// Boxes open now: a timer tick can run inside a box's own event loop.
int openBoxes = 0;

struct HeldReport {
    QPointer<QWidget> parent;
    QString caption;
    QString text;
};
std::vector<HeldReport> heldReports;

void present(QWidget *parent, MessageKind kind, const QString &caption, const QString &text)
{
    ++openBoxes;
    const auto closed = qScopeGuard([] { --openBoxes; });
    if (presenter())
        presenter()(parent, kind, caption, text);
    else
        showMessageBox(parent, kind, caption, text);
}
} // namespace

void ShowMessage(QWidget *parent, MessageKind kind, const QString &caption, const QString &text)
{
    present(parent, kind, caption, text);
    // Reports raised while a box was open come now, one box at a time.
    while (openBoxes == 0 && !heldReports.empty()) {
        const HeldReport next = heldReports.front();
        heldReports.erase(heldReports.begin());
        present(next.parent, MessageKind::Error, next.caption, next.text);
    }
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
    heldReports.push_back({parent, caption, message});
}

} // namespace toolkit
