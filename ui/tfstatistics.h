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

// The statistics window: the figures of each player, the judged stops and a chart of the reaction
// times, from the game window's log of stops; and on a tab of its own every card shown, with how
// its onset was measured, from the game's log of cards. A window of its own beside the game, on the
// game window's screen and clear of it; not modal, and opening it leaves the keyboard with the game
// window. The stop keys work in it as in the game window (it has no text input). Esc closes it.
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

    TfStatistics(const game::TReactionLog &log, const game::TCardLog &cards, QWidget *gameWindow);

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

    // Shows the log as it is now, for the players named as typed (one or two).
    void Refresh(const QStringList &players);
    // Shows the cards as the log now has them, and no more: cheap enough for every card.
    void RefreshCards();
    // The line that says how card onsets are measured, as the presentation clock describes it.
    void SetOnsetDescription(const QString &description);
    // Shows the history of the kept results; none while the program keeps none.
    void ShowHistory(const records::THistory *history);
    // The history's page is on show: only then is a new history worth reading.
    bool HistoryOnShow() const;
    // Shows the window beside the game window without taking the keyboard from it; raises it when
    // it is open already.
    void showBeside(QWidget *gameWindow);

    // Its size as designed, and the smallest it takes to stay clear of the game window (its
    // tables then scroll); smaller only on a screen smaller than that.
    static constexpr QSize DesignedSize{860, 600};
    static constexpr QSize SmallestSize{480, 360};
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
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private slots:
    void followGameScreen();

private:
    // Takes in the stops logged since the last time; starts again after New.
    void Follow(const QStringList &players);
    void CreateHistoryPage();
    void RefreshFigures(const QStringList &players);
    void RefreshStops();
    void RefreshChart(const QStringList &players);
    void FitColumns();
    void FitHistoryColumns();
    // On the game window's screen, beside it, at the largest size up to the designed one.
    void Place();
    // The designed size, wider when the stops' columns need it.
    QSize WantedSize() const;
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
