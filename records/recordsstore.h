// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "recordtypes.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <chrono>
#include <map>
#include <memory>
#include <utility>

namespace records {

class RecordsWorker;
struct StoreLink;

// The results of the running program on their way into the results file. The GUI thread only
// hands records over (a lock, a copy into a queue, at most one posted event) and never waits for
// the file; the file is opened, checked, written in batches and read for the history on a thread
// of its own. A record that cannot be written yet stays queued, in order, until it can: nothing is
// dropped while the program runs. Before each batch the thread makes sure the file it writes is
// still the one at the path; when it went away or was replaced, the run's records are written
// again into a new file there.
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

    // Opens the file in the background; the state says how that went. Records that an earlier run
    // left beside the file (ResultsFile::MergePending) are merged into it.
    void Open(const QString &path);
    // Returns at once: the thread goes on writing what was handed over, trying again while another
    // program holds the file, and ends when it is written.
    void Close();
    bool IsOpen() const { return worker != nullptr; }

    // What closed stores could not write when the program ended.
    struct Left {
        int lost = 0;        // records neither written nor kept
        QString detail;      // why, in SQLite's or the system's words
        QStringList pending; // the files beside the results that keep the others for the next start
    };
    // The end of the program: the stores closed and still writing get one last try each, and what
    // they still hold then goes into a file beside the results ("<name>.pending-<time>", merged at
    // the next start). Waits for them at most `bound`.
    static Left FinishClosing(std::chrono::milliseconds bound = std::chrono::milliseconds(1000));
    // The player deletes the records: the closed stores drop what they still hold and end, and
    // remove the file at `removed` once they let go of it (SQLite may still touch it meanwhile).
    static void AbandonClosing(const QString &removed);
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
    // The file went away under the store, or another took its place; the run's records are being
    // written into a new file at the path.
    void replaced();

private:
    friend class RecordsWorker;
    void Hand(TRecord record);
    void SetState(State state, const QString &detail);
    void MergeBests(const std::map<std::pair<QString, int>, std::int64_t> &bests);

    QString path;
    RecordsWorker *worker = nullptr; // on a thread of its own, which it ends when closed
    std::shared_ptr<StoreLink> link; // the queue, shared with the thread
    State current = State::Closed;
    QString currentDetail;
    TGameKey lastGame = 0;
    bool bestsKnown = false;
    std::map<std::pair<QString, int>, std::int64_t> bests;
    int batchDelayMs = 200;
    int retryMs = 5000;
};

} // namespace records
