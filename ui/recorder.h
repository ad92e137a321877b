// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "recordsstore.h"
#include "remembered.h"
#include "stoprecord.h"

#include <QObject>
#include <QPointer>

class TfStatistics;
class QWidget;

// The player's kept settings and results, while the player wants them: it follows the game through
// the window's signals (a stop judged, a game ended, a round started or stopped), hands each stop to
// the results store as its stored row, and gives the statistics window the history. Trouble with the
// files is told through noticeWanted, once a kind a run; a question that needs the player's answer
// waits until no round runs. Nothing of it makes the game's thread wait for the file.
class Recorder : public QObject {
    Q_OBJECT

public:
    // Questions and messages are asked over `window`, which also owns the recorder.
    explicit Recorder(QWidget *window);
    // The end of the program: ends the game and closes the store, waiting at most a second for what
    // is still being written (RecordsStore::FinishClosing); a message names the stops lost.
    ~Recorder() override;

    bool IsRemembering() const { return remembering; }
    // Remembers from now on: opens the results file and keeps every stop.
    void Start();
    // Keeps no more; asks whether to delete what was kept (the results and the settings file) or to
    // keep it for a later start.
    void Forget();
    // Writes the settings, while remembering; the first failure of a run is told.
    void SaveSettings(const TRemembered &settings);

    // The statistics window that shows the history: read while its page is on show.
    void Follow(TfStatistics *statistics);
    void AskHistory();

    // Waits for the store to write what it was handed (the tests' seam).
    void Flush();

public slots:
    void StopJudged(const game::TSettings &settings, const TScoredStop &stop, const TNames &names,
                    TSecondSeat opponent);
    void GameEnded();
    void RoundStateChanged(bool running);

signals:
    // A note for the player, shown by the window.
    void noticeWanted(const QString &text);
    // The stop just handed over beats the player's best at its pace.
    void personalBest(std::int64_t reactionNs);

private:
    void StateChanged(records::RecordsStore::State state, const QString &detail);
    void AskAboutBrokenFile();
    void EndGame();
    void ShowHistory(const records::THistory *history);

    QWidget *window;
    bool remembering = false;
    bool settingsFailureShown = false;
    QPointer<TfStatistics> statistics;
    records::RecordsStore *store = nullptr; // while recording
    records::TGameKey game = 0;             // the game's key in the store once it has a stop, else 0
    std::int64_t score1 = 0;                // the game's scores after its last stop
    std::int64_t score2 = 0;
    bool running = false;                               // a round runs: questions wait
    bool brokenFileQuestion = false;                    // to be asked when no round runs
    bool historyAsked = false;                          // a history is on its way
    bool historyAgain = false;                          // and another is wanted after it
    QList<records::RecordsStore::State> statesReported; // each fault told once a run
};
