// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "recordtypes.h"

#include <QObject>
#include <QString>
#include <QThread>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace records {

class RecordsWorker;

// The results of the running program on their way into the results file. The GUI thread only
// hands records over (a lock, a copy into a queue, at most one posted event); the file is opened,
// checked, written in batches and read for the history on a thread of its own. A record that
// cannot be written yet stays queued, in order, until it can: nothing is dropped while the
// program runs.
class RecordsStore : public QObject {
    Q_OBJECT

public:
    enum class State {
        Closed,
        Opening,
        Ready,
        Busy,   // another program holds the file: the records wait and are tried again
        Paused, // the file cannot be written (full disk, read-only folder...): tried again now and then
        Broken, // not an SQLite file, or a damaged one: nothing is written until StartNewFile()
        Newer,  // from a later version of the program: left alone
    };
    Q_ENUM(State)

    explicit RecordsStore(QObject *parent = nullptr);
    ~RecordsStore() override;

    // Opens the file in the background; the state says how that went.
    void Open(const QString &path);
    // Writes what is queued, waiting for it, and ends the thread. Returns the number of records
    // that could not be written.
    int Close();
    bool IsOpen() const { return worker != nullptr; }
    const QString &Path() const { return path; }

    TGameKey BeginGame(TGameBegun game);
    // Returns whether the stop beats the best time known for its player and pace.
    bool AddStop(const TStopRecord &stop);
    void EndGame(const TGameEnded &game);

    // The history comes with historyReady, after the records handed over before (empty while the
    // file cannot be read).
    void RequestHistory();
    // After the player agreed: moves the broken file aside and starts a new one in its place.
    void StartNewFile();
    // Waits until the thread has tried to write everything handed over.
    void Flush();

    // The best time known for a player and pace: from the file and from this run.
    std::optional<std::int64_t> BestNs(const QString &player, int paceMs) const;

    State state() const { return current; }
    const QString &detail() const { return currentDetail; }
    int Queued() const; // handed over, not yet written

    // How long the thread gathers records before a batch, and how long it waits before trying
    // again after a failure (tests shorten both).
    void SetBatchDelay(int ms);
    void SetRetryInterval(int ms);

signals:
    void stateChanged(records::RecordsStore::State state, const QString &detail);
    void historyReady(const records::THistory &history);
    void movedAside(const QString &brokenPath);

private:
    friend class RecordsWorker;
    void Hand(TRecord record);
    void SetState(State state, const QString &detail);
    void MergeBests(const std::map<std::pair<QString, int>, std::int64_t> &bests);

    QString path;
    QThread thread;
    RecordsWorker *worker = nullptr;
    State current = State::Closed;
    QString currentDetail;
    TGameKey lastGame = 0;
    bool bestsKnown = false;
    std::map<std::pair<QString, int>, std::int64_t> bests;

    // Shared with the thread.
    mutable std::mutex lock;
    std::vector<TRecord> pending;
    bool wakePosted = false;
    int batchDelayMs = 200;
    int retryMs = 5000;
};

} // namespace records
