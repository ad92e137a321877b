#include "messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

namespace {
MessagePresenter &presenter()
{
    static MessagePresenter current;
    return current;
}

void showMessageBox(QWidget *parent, MessageKind kind, const QString &caption, const QString &text)
{
    QMessageBox box(kind == MessageKind::Error ? QMessageBox::Critical : QMessageBox::Information, caption,
                    text, QMessageBox::Ok, parent);
    box.exec();
}
} // namespace

void ShowMessage(QWidget *parent, MessageKind kind, const QString &caption, const QString &text)
{
    if (presenter())
        presenter()(parent, kind, caption, text);
    else
        showMessageBox(parent, kind, caption, text);
}

MessagePresenter SetMessagePresenter(MessagePresenter replacement)
{
    return std::exchange(presenter(), std::move(replacement));
}

void ReportHandlerError(QWidget *parent, const QString &message)
{
    const QString caption = parent ? parent->window()->windowTitle() : QApplication::applicationDisplayName();
    ShowMessage(parent, MessageKind::Error, caption, message);
}
