// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "opponent.h"
#include "tsettings.h"

#include <QKeySequence>
#include <QList>
#include <QSize>
#include <QString>
#include <QWidget>

class QPushButton;
class QTextBrowser;

// What "How to play" tells: the players and their keys, the points of the scoring rules now
// chosen, the pace, the computer, and the keys the window takes for itself.
struct THowToPlay {
    game::TSettings settings;
    // The computer in the seat of player 2 in the game now (chosen settings count from the next New).
    const game::TOpponentLevel *seated = nullptr;
    int players = 2; // of the game in progress
    QString name1, key1;
    QString name2, key2; // a one-player game has no player 2
    struct Shortcut {
        QKeySequence keys;
        QString does;
    };
    QList<Shortcut> shortcuts;
};

// The text of "How to play", as rich text in the window's language.
QString HowToPlayText(const THowToPlay &facts);

// "How to play": a window of its own beside the game, not over it where the window system lets the
// program choose, never modal; the player closes it (Esc, Close, or the window's own button). It has
// no parent, so that no desktop centres it over the game as it does a dialog of the game's.
class TfHowToPlay : public QWidget {
    Q_OBJECT

public:
    TfHowToPlay();

    // Narrow enough to fit beside the game window on a 1280 x 800 screen whose desktop centres the
    // game (GNOME places a new window beside the others where it fits, else over them).
    static constexpr QSize WantedSize{300, 560};
    static constexpr QSize SmallestSize{280, 300};

    // Shows the facts, beside `gameWindow` when it opens, clear of `keep` (global, the part of the
    // game window that must stay in sight; empty: all of its frame); brought to the front when
    // already open.
    void showBeside(QWidget *gameWindow, const THowToPlay &facts, const QRect &keep = {});
    // The facts changed: the text follows while the window is open.
    void Refresh(const THowToPlay &facts);

    QTextBrowser *tbHowToPlay;
    QPushButton *btClose;

protected:
    void keyPressEvent(QKeyEvent *event) override; // Esc closes it, as it closes a box
};
