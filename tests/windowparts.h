// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window's parts as tests and tools reach them: found by their designed objectName, never by
// the window's members, and time driven through the pacer's one seam.

#include "deadline.h"
#include "onecharedit.h"
#include "pacingclock.h"
#include "pictureview.h"
#include "tfhowtoplay.h"
#include "tfstatistics.h"
#include "tfzelto.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>

struct WindowParts {
    toolkit::PictureView *imCard;
    QLabel *stAction;
    QLabel *Label1;
    QLabel *Label3;
    QLineEdit *edName1;
    QLabel *Label4;
    toolkit::OneCharEdit *edKey1;
    QLabel *Label5;
    QLineEdit *edScore1;
    QLabel *laPlayer2;
    QLabel *laName2;
    QLineEdit *edName2;
    QLabel *laKey2;
    toolkit::OneCharEdit *edKey2;
    QLabel *laScore2;
    QLineEdit *edScore2;
    QLineEdit *edEval;
    QPushButton *btStart;
    timing::PacingClock *tiZelto;
    timing::Deadline *tiOpponent;

    QMenuBar *mMenu;
    QMenu *mGame;
    QAction *mGameNew;
    QAction *mGameStatistics;
    QAction *mGameExit;
    QMenu *mSettings;
    QMenu *mSettingsPlayers;
    QAction *mSettingsPlayers1;
    QAction *mSettingsPlayers2;
    QMenu *mSettingsOpponent;
    QAction *mSettingsOpponentPerson;
    QAction *mSettingsOpponentBeginner;
    QAction *mSettingsOpponentAverage;
    QAction *mSettingsOpponentGood;
    QAction *mSettingsOpponentExpert;
    QMenu *mSettingsWrongCard;
    QAction *mSettingsWrongCardSimple;
    QAction *mSettingsWrongCardDouble;
    QMenu *mSettingsBadSuit;
    QAction *mSettingsBadSuitNormal;
    QAction *mSettingsBadSuitHalfDebit;
    QAction *mSettingsBadSuitHalfCredit;
    QAction *MenuItem1;
    QMenu *mSettingsTime;
    QAction *mSettingsTime25;
    QAction *mSettingsTime50;
    QAction *mSettingsTime100;
    QAction *mSettingsTime200;
    QMenu *mSettingsDeck;
    QAction *mSettingsDeckClassic;
    QAction *mSettingsDeckFourColours;
    QAction *mSettingsDeckLargePrint;
    QMenu *mSettingsCardSize;
    QAction *mSettingsCardSizeNormal;
    QAction *mSettingsCardSizeLarge;
    QAction *mSettingsRemember;
    QAction *acPause;
    QMenu *mHelp;
    QAction *mHelpHowToPlay;
    QAction *mHelpHelp;
    QAction *mHelpAbout;

    // The statistics window, once it was opened.
    TfStatistics *fStatistics(const TfZelto &w) const { return w.findChild<TfStatistics *>(); }
    // "How to play", once it was opened: a window of its own, no child of the game's.
    static TfHowToPlay *fHowToPlay()
    {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (auto *howToPlay = qobject_cast<TfHowToPlay *>(window))
                return howToPlay;
        return nullptr;
    }
};

namespace windowparts_detail {
// The part of that name; a missing part is a broken window, reported at once.
template <typename T> T *find(const TfZelto &w, const char *name)
{
    T *part = w.findChild<T *>(QString::fromLatin1(name));
    if (!part) {
        std::fprintf(stderr, "The window has no %s\n", name);
        std::abort();
    }
    return part;
}

inline WindowParts lookUp(const TfZelto &w)
{
    using windowparts_detail::find;
    return {
        find<toolkit::PictureView>(w, "imCard"),
        find<QLabel>(w, "stAction"),
        find<QLabel>(w, "Label1"),
        find<QLabel>(w, "Label3"),
        find<QLineEdit>(w, "edName1"),
        find<QLabel>(w, "Label4"),
        find<toolkit::OneCharEdit>(w, "edKey1"),
        find<QLabel>(w, "Label5"),
        find<QLineEdit>(w, "edScore1"),
        find<QLabel>(w, "laPlayer2"),
        find<QLabel>(w, "laName2"),
        find<QLineEdit>(w, "edName2"),
        find<QLabel>(w, "laKey2"),
        find<toolkit::OneCharEdit>(w, "edKey2"),
        find<QLabel>(w, "laScore2"),
        find<QLineEdit>(w, "edScore2"),
        find<QLineEdit>(w, "edEval"),
        find<QPushButton>(w, "btStart"),
        find<timing::PacingClock>(w, "tiZelto"),
        find<timing::Deadline>(w, "tiOpponent"),
        find<QMenuBar>(w, "mMenu"),
        find<QMenu>(w, "mGame"),
        find<QAction>(w, "mGameNew"),
        find<QAction>(w, "mGameStatistics"),
        find<QAction>(w, "mGameExit"),
        find<QMenu>(w, "mSettings"),
        find<QMenu>(w, "mSettingsPlayers"),
        find<QAction>(w, "mSettingsPlayers1"),
        find<QAction>(w, "mSettingsPlayers2"),
        find<QMenu>(w, "mSettingsOpponent"),
        find<QAction>(w, "mSettingsOpponentPerson"),
        find<QAction>(w, "mSettingsOpponentBeginner"),
        find<QAction>(w, "mSettingsOpponentAverage"),
        find<QAction>(w, "mSettingsOpponentGood"),
        find<QAction>(w, "mSettingsOpponentExpert"),
        find<QMenu>(w, "mSettingsWrongCard"),
        find<QAction>(w, "mSettingsWrongCardSimple"),
        find<QAction>(w, "mSettingsWrongCardDouble"),
        find<QMenu>(w, "mSettingsBadSuit"),
        find<QAction>(w, "mSettingsBadSuitNormal"),
        find<QAction>(w, "mSettingsBadSuitHalfDebit"),
        find<QAction>(w, "mSettingsBadSuitHalfCredit"),
        find<QAction>(w, "MenuItem1"),
        find<QMenu>(w, "mSettingsTime"),
        find<QAction>(w, "mSettingsTime25"),
        find<QAction>(w, "mSettingsTime50"),
        find<QAction>(w, "mSettingsTime100"),
        find<QAction>(w, "mSettingsTime200"),
        find<QMenu>(w, "mSettingsDeck"),
        find<QAction>(w, "mSettingsDeckClassic"),
        find<QAction>(w, "mSettingsDeckFourColours"),
        find<QAction>(w, "mSettingsDeckLargePrint"),
        find<QMenu>(w, "mSettingsCardSize"),
        find<QAction>(w, "mSettingsCardSizeNormal"),
        find<QAction>(w, "mSettingsCardSizeLarge"),
        find<QAction>(w, "mSettingsRemember"),
        find<QAction>(w, "acPause"),
        find<QMenu>(w, "mHelp"),
        find<QAction>(w, "mHelpHowToPlay"),
        find<QAction>(w, "mHelpHelp"),
        find<QAction>(w, "mHelpAbout"),
    };
}
} // namespace windowparts_detail

// The parts of the window, looked up once a window: a long run asks for them at every step.
inline const WindowParts &parts(const TfZelto &w)
{
    static QPointer<const TfZelto> window;
    static WindowParts found{};
    if (window != &w) {
        found = windowparts_detail::lookUp(w);
        window = &w;
    }
    return found;
}

// One tick of the pacer, delivered now, as its deadline would.
inline void tick(const TfZelto &w)
{
    parts(w).tiZelto->deliverTick();
}

// A round played a card at a time, as the pacer would: the next card of the sequence, after the
// Start and the target of a new round when none is under way.
inline void nextCard(const TfZelto &w)
{
    if (w.Game().Round() == game::TGame::TRound::Idle) {
        parts(w).btStart->click();
        tick(w); // the target
    }
    tick(w);
}

// The computer's next press, made now if one is due, as its deadline would: whether one was due.
inline bool computerPress(const TfZelto &w)
{
    timing::Deadline *deadline = parts(w).tiOpponent;
    if (!deadline->isActive())
        return false;
    deadline->deliverNow();
    return true;
}

// A character typed into the game: a key press and its release, sent to the button as a keyboard
// with the focus there would, so the window's preview judges it.
inline void press(const TfZelto &w, const QString &text)
{
    QKeyEvent down(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(parts(w).btStart, &down);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(parts(w).btStart, &up);
}
