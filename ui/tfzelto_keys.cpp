// SPDX-License-Identifier: GPL-3.0-or-later
// The window's keys of a desktop game: Ctrl+N, Ctrl+Q, the statistics (Esc hides them), Pause, and
// F1 for "How to play". None is a character, so every character typed still reaches the key preview
// and can be a stop key.
#include "onecharedit.h"
#include "panelhost.h"
#include "tfhowtoplay.h"
#include "tfstatistics.h"
#include "tfzelto.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <utility>

void TfZelto::CreateShortcuts()
{
    mGameNew->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    mGameExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    mGameStatistics->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    mHelpHowToPlay->setShortcut(QKeySequence(Qt::Key_F1));
    acPause = new QAction(tr("Pause or resume the round"), this);
    acPause->setObjectName(QStringLiteral("acPause"));
    acPause->setShortcut(QKeySequence(Qt::Key_Pause));
    addAction(acPause); // a key of the window, not a menu item: the button stays the round's one control
    connect(acPause, &QAction::triggered, this, &TfZelto::acPauseClick);
    // As the statistics' own Hide button says, wherever the keyboard is in the window; only while
    // they show, so that Esc stays free for everything else.
    acHideStatistics = new QAction(tr("Hide the statistics"), this);
    acHideStatistics->setObjectName(QStringLiteral("acHideStatistics"));
    acHideStatistics->setShortcut(QKeySequence(Qt::Key_Escape));
    acHideStatistics->setEnabled(false);
    addAction(acHideStatistics);
    connect(panels, &toolkit::PanelHost::panelShownChanged, acHideStatistics, &QAction::setEnabled);
    connect(acHideStatistics, &QAction::triggered, this, [this] {
        if (fStatistics)
            fStatistics->close();
    });
    // The shortcuts work wherever the keyboard is in the game window, a name or key field too.
    for (QAction *action : {mGameNew, mGameExit, mGameStatistics, mHelpHowToPlay, acPause, acHideStatistics})
        action->setShortcutContext(Qt::WindowShortcut);
}

void TfZelto::acPauseClick()
{
    // Pause and Resume only: the key never starts a round.
    if (game.Round() != game::TGame::TRound::Idle)
        btStartClick();
}

THowToPlay TfZelto::HowToPlayFacts() const
{
    THowToPlay facts;
    facts.settings = game.Settings();
    facts.seated = game.Opponent();
    facts.players = game.iPlayers();
    facts.name1 = edName1->text();
    facts.key1 = edKey1->text();
    facts.name2 = edName2->text();
    facts.key2 = edKey2->text();
    // Each as the menu names it, "Game > New".
    const std::pair<const QAction *, const QMenu *> keys[] = {{mGameNew, mGame},           {mGameStatistics, mGame},
                                                              {acHideStatistics, nullptr}, {mGameExit, mGame},
                                                              {acPause, nullptr},          {mHelpHowToPlay, mHelp}};
    for (const auto &[action, menu] : keys)
        facts.shortcuts.append(
            {action->shortcut(), menu ? menu->title() + QStringLiteral(" > ") + action->text() : action->text()});
    return facts;
}

void TfZelto::RefreshHowToPlay()
{
    if (fHowToPlay && edEval)
        fHowToPlay->Refresh(HowToPlayFacts());
}

void TfZelto::mHelpHowToPlayClick()
{
    // Where the window system puts it over the cards, a running round waits for the player.
    if (game.Round() == game::TGame::TRound::Running)
        btStartClick();
    if (!fHowToPlay)
        fHowToPlay = new TfHowToPlay;
    // With the statistics shown it may cover them, never the cards: clear of the title, the menu
    // and the play area.
    QRect keep;
    if (panels->panelShown()) {
        const QRect outer = frameGeometry();
        const QRect play(panels->playArea()->mapToGlobal(QPoint(0, 0)), panels->playSize());
        keep = QRect(outer.topLeft(), play.bottomRight());
    }
    fHowToPlay->showBeside(this, HowToPlayFacts(), keep);
}
