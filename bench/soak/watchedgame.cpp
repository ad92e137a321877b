// SPDX-License-Identifier: GPL-3.0-or-later
// The program exactly as app/main.cpp makes it, for the soak under a real X server: it also writes
// what a player sees on stderr, one tab-separated line per event, so that a script driving it
// through the X server can keep its own tally. Nothing here changes what the window does.
//
//   key      TEXT CAPTION EVAL SCORE1 SCORE2   a typed character, after the window handled it
//   new      CAPTION EVAL SCORE1 SCORE2        after Game > New
//   button   CAPTION EVAL SCORE1 SCORE2        after a click of the button
//   settings PLAYERS WRONGCARD BADSUIT TIME    the checked items, after a settings item was chosen
//   box      TITLE TEXT  /  closed             a modal box opened, and closed again
//   hover    MENU ITEM                         a menu's item was highlighted (MENU "bar" for the menu bar)
//   card                                       a new picture was drawn
#include "gameapplication.h"
#include "pictureview.h"
#include "tfzelto.h"
#include "windowparts.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

namespace {
TfZelto *window = nullptr;

void say(const QStringList &fields)
{
    std::fprintf(stderr, "%s\n", qPrintable(fields.join(u'\t')));
}

// Control characters (Return, Esc) as \xNN, so that every line stays one line.
QString visible(const QString &text)
{
    QString out;
    for (const QChar c : text)
        out += c.unicode() < 0x20 || c.unicode() == 0x7f ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0'))
                                                         : QString(c);
    return out;
}

QStringList shown()
{
    return {parts(*window).btStart->text(), parts(*window).edEval->text(), parts(*window).edScore1->text(),
            parts(*window).edScore2->text()};
}

QString checked(const QList<QAction *> &items)
{
    for (const QAction *item : items)
        if (item->isChecked())
            return item->text();
    return QStringLiteral("-");
}

class WatchedApplication : public GameApplication {
public:
    using GameApplication::GameApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        // Seen where a widget of the window receives it, as the key preview sees it: once.
        const bool typed = event->type() == QEvent::KeyPress && window && receiver->isWidgetType() &&
                           static_cast<QWidget *>(receiver)->window() == window;
        const QString text = typed ? static_cast<QKeyEvent *>(event)->text() : QString();
        const bool result = GameApplication::notify(receiver, event);
        if (!text.isEmpty())
            say(QStringList{QStringLiteral("key"), visible(text)} + shown());
        return result;
    }
};
} // namespace

int main(int argc, char *argv[])
{
    WatchedApplication app(argc, argv);
    TfZelto fZelto;
    window = &fZelto;

    // Connected after the window's own handlers, so each line tells the state they left.
    QObject::connect(parts(fZelto).mGameNew, &QAction::triggered,
                     [] { say(QStringList{QStringLiteral("new")} + shown()); });
    QObject::connect(parts(fZelto).btStart, &QPushButton::clicked,
                     [] { say(QStringList{QStringLiteral("button")} + shown()); });
    const auto settings = [&fZelto] {
        say({QStringLiteral("settings"), checked(parts(fZelto).mSettingsPlayers->actions()),
             checked(parts(fZelto).mSettingsWrongCard->actions()), checked(parts(fZelto).mSettingsBadSuit->actions()),
             checked(parts(fZelto).mSettingsTime->actions())});
    };
    for (const QMenu *menu : {parts(fZelto).mSettingsPlayers, parts(fZelto).mSettingsWrongCard,
                              parts(fZelto).mSettingsBadSuit, parts(fZelto).mSettingsTime})
        for (QAction *item : menu->actions())
            QObject::connect(item, &QAction::triggered, settings);
    // Which item of which menu is highlighted, so that a script chooses items by their texts. A menu
    // bar passes on its menus' highlights too: each menu names only its own items.
    const auto hovered = [](QWidget *menu, const QString &name) {
        return [menu, name](QAction *item) {
            if (menu->actions().contains(item))
                say({QStringLiteral("hover"), name, item->text()});
        };
    };
    for (QMenuBar *bar : fZelto.findChildren<QMenuBar *>())
        QObject::connect(bar, &QMenuBar::hovered, hovered(bar, QStringLiteral("bar")));
    for (QMenu *menu : fZelto.findChildren<QMenu *>())
        QObject::connect(menu, &QMenu::hovered, hovered(menu, menu->title()));
    QObject::connect(parts(fZelto).imCard, &toolkit::PictureView::newPicturePainted,
                     [] { say({QStringLiteral("card")}); });

    // A box runs its own event loop; a look every 50 ms finds it without touching the window.
    QPointer<QWidget> box;
    bool boxOpen = false;
    QTimer boxWatch;
    QObject::connect(&boxWatch, &QTimer::timeout, [&box, &boxOpen] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal == box && boxOpen == (modal != nullptr))
            return;
        if (boxOpen)
            say({QStringLiteral("closed")});
        box = modal;
        boxOpen = modal != nullptr;
        if (const auto *message = qobject_cast<QMessageBox *>(modal))
            say({QStringLiteral("box"), message->windowTitle(), message->text().simplified()});
        else if (modal)
            say({QStringLiteral("box"), modal->windowTitle(), QString()});
    });
    boxWatch.start(50);

    fZelto.show();
    return app.exec();
}
