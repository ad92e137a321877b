// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cardlog.h"
#include "reactionlog.h"
#include "recordtypes.h"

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
// its onset was measured, from the game's log of cards. A window of its own beside the game; not modal, and opening it
// leaves the keyboard with the game window, so the stop keys go on working. Esc closes it.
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

    QTableWidget *tbStatistics;
    QTableView *tbStops; // reads the log itself: a long game costs no widget items
    ReactionChart *chReactions;
    QPushButton *btCopy;
    QPushButton *btSaveAs;
    QTabWidget *tcTables; // the stops, the cards
    QLabel *laOnsets;     // how onsets are measured on this desktop
    QTableView *tbCards;
    QPushButton *btCopyCards;
    QPushButton *btSaveCardsAs;

    // The history of the kept results, on a page of its own.
    QTabWidget *tcPages;
    QLabel *laHistory;
    QTableWidget *tbHistory;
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
    // Shows the window beside the game window without taking the keyboard from it.
    void showBeside(QWidget *gameWindow);

public slots:
    void btCopyClick();
    void btSaveAsClick();
    void btSaveHistoryClick();
    void btCopyCardsClick();
    void btSaveCardsAsClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void CreateHistoryPage();
    void RefreshFigures(const QStringList &players);
    void RefreshStops();
    void RefreshChart(const QStringList &players);
    // Asks where to save a table as CSV (title, a file name in the home folder) and writes it there;
    // a failure is told in a box from failureText ("%1" the file, "%2" why).
    void SaveCsv(const QString &title, const QString &fileName, const std::string &csv, const QString &failureText);

    const game::TReactionLog &log;
    const game::TCardLog &cardLog;
    StopsModel *stops;
    records::THistory history;
    CardsModel *cards;
    bool placed = false;
};
