// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cardlog.h"
#include "reactionlog.h"
#include "recordtypes.h"
#include "runningfigures.h"

#include <QStringList>
#include <QWidget>

class CardsModel;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;
class QTableWidget;
class ReactionChart;
class StopsModel;

// The statistics: the figures of each player, the judged stops and a chart of the reaction times,
// from the game's log of stops; and on a tab of its own every card shown, with how its onset was
// measured, from the game's log of cards. A panel of the game window, beside or below the cards
// (toolkit::PanelHost), never over them. It has no text input: a stop key typed while it has the
// focus counts as typed in the game. Esc or its Hide button hides it.
// It follows the logs stop by stop: a stop costs the same in a long game as in a short one.
class TfStatistics : public QWidget {
    Q_OBJECT

public:
    // The rows of tbStatistics, as the window words them in English.
    static constexpr const char *FigureRows[] = {QT_TRANSLATE_NOOP("TfStatistics", "Stops"),
                                                 QT_TRANSLATE_NOOP("TfStatistics", "Correct card"),
                                                 QT_TRANSLATE_NOOP("TfStatistics", "Correct rank, bad suit"),
                                                 QT_TRANSLATE_NOOP("TfStatistics", "Wrong card"),
                                                 QT_TRANSLATE_NOOP("TfStatistics", "Anticipations"),
                                                 QT_TRANSLATE_NOOP("TfStatistics", "Fastest"),
                                                 QT_TRANSLATE_NOOP("TfStatistics", "Median"),
                                                 QT_TRANSLATE_NOOP("TfStatistics", "Mean"),
                                                 QT_TRANSLATE_NOOP("TfStatistics", "Last")};

    TfStatistics(const game::TReactionLog &log, const game::TCardLog &cards, QWidget *parent = nullptr);

    QTableWidget *tbStatistics = nullptr;
    QTableView *tbStops = nullptr; // reads the log itself: a long game costs no widget items
    ReactionChart *chReactions;
    QPushButton *btCopy;
    QPushButton *btSaveAs;
    QTabWidget *tcTables; // the stops, the cards
    QLabel *laOnsets;     // how onsets are measured on this desktop
    QTableView *tbCards = nullptr;
    QPushButton *btCopyCards;
    QPushButton *btSaveCardsAs;

    // The history of the kept results, on a page of its own.
    QTabWidget *tcPages; // this game, the history
    QLabel *laHistory;
    QTableWidget *tbHistory = nullptr;
    ReactionChart *chHistory;
    QPushButton *btSaveHistory;
    QPushButton *btHide;

    // Shows the log as it is now, for the players named as typed (one or two).
    void Refresh(const QStringList &players);
    // Shows the cards as the log now has them, and no more: cheap enough for every card.
    void RefreshCards();
    // The line that says how card onsets are measured, as the presentation clock describes it.
    void SetOnsetDescription(const QString &description);
    // Shows the history of the kept results; none while the program keeps none.
    void ShowHistory(const records::THistory *history);
    // The history's page is on show (in the game window, whether or not that is on the screen):
    // only then is a new history worth reading.
    bool HistoryOnShow() const;

    // The widest a player's name makes a column; a longer name is shortened, whole in its tip.
    static constexpr int NameWidth = 160;

signals:
    // The history's page came on show.
    void historyWanted();

public slots:
    void btCopyClick();
    void btSaveAsClick();
    void btSaveHistoryClick();
    void btCopyCardsClick();
    void btSaveCardsAsClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Takes in the stops logged since the last time; starts again after New.
    void Follow(const QStringList &players);
    void CreateParts();
    void CreateGamePage();
    void CreateHistoryPage();
    void RefreshFigures(const QStringList &players);
    void RefreshStops();
    void RefreshChart(const QStringList &players);
    void FitColumns();
    void FitHistoryColumns();
    // Asks where to save a table as CSV (title, a file name in the home folder) and writes it there;
    // a failure is told in a box from failureText ("%1" the file, "%2" why).
    void SaveCsv(const QString &title, const QString &fileName, const std::string &csv, const QString &failureText);

    const game::TReactionLog &log;
    const game::TCardLog &cardLog;
    StopsModel *stops;
    records::THistory history;
    bool historyShown = false; // ShowHistory() has filled the page
    bool historyKept = false;  // with kept results, else with none
    CardsModel *cards;
    std::size_t followed = 0;         // the stops of the log taken in
    int chartStops = 0;               // the correct-card stops on the chart
    game::TRunningFigures figures[2]; // of each player
    QStringList shownPlayers;         // as the headers and the chart name them
};
