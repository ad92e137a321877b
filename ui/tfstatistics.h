// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "reactionlog.h"
#include "recordtypes.h"

#include <QStringList>
#include <QWidget>

class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;
class QTableWidget;
class ReactionChart;
class StopsModel;

// The statistics window: the figures of each player, the judged stops and a chart of the reaction
// times, from the game window's log. A window of its own beside the game; not modal, and opening it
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

    TfStatistics(const game::TReactionLog &log, QWidget *gameWindow);

    QTableWidget *tbStatistics;
    QTableView *tbStops; // reads the log itself: a long game costs no widget items
    ReactionChart *chReactions;
    QPushButton *btCopy;
    QPushButton *btSaveAs;
    // The history of the kept results, on a page of its own.
    QTabWidget *tcPages;
    QLabel *laHistory;
    QTableWidget *tbHistory;
    ReactionChart *chHistory;
    QPushButton *btSaveHistory;

    // Shows the log as it is now, for the players named as typed (one or two).
    void Refresh(const QStringList &players);
    // Shows the history of the kept results; none while the program keeps none.
    void ShowHistory(const records::THistory *history);
    // Shows the window beside the game window without taking the keyboard from it.
    void showBeside(QWidget *gameWindow);

public slots:
    void btCopyClick();
    void btSaveAsClick();
    void btSaveHistoryClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void CreateHistoryPage();
    void RefreshFigures(const QStringList &players);
    void RefreshStops();
    void RefreshChart(const QStringList &players);

    const game::TReactionLog &log;
    StopsModel *stops;
    records::THistory history;
    bool placed = false;
};
