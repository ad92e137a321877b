// SPDX-License-Identifier: GPL-3.0-or-later
#include "recordsstore.h"

#include "resultsfile.h"

#include <QDebug>
#include <QTimer>
#include <atomic>

namespace records {

// Lives on the store's thread; everything here runs there.
class RecordsWorker : public QObject {
public:
    // Runs on the thread that calls RecordsStore::Open, before the worker is moved, so it makes no
    // timers. Init makes them on the store's thread, where they have to be started and stopped.
    explicit RecordsWorker(RecordsStore *store) : store(store) {}

    void Init(const QString &path, int batchDelayMs, int retryMs)
    {
        this->path = path;
        file = std::make_unique<ResultsFile>();
        batch = new QTimer(this);
        batch->setSingleShot(true);
        batch->setInterval(batchDelayMs);
        connect(batch, &QTimer::timeout, this, [this] { WriteNow(); });
        retry = new QTimer(this);
        retry->setSingleShot(true);
        retry->setInterval(retryMs);
        connect(retry, &QTimer::timeout, this, [this] { WriteNow(); });
        OpenFile();
    }

    void SetBatchDelay(int ms) { batch->setInterval(ms); }
    void SetRetryInterval(int ms) { retry->setInterval(ms); }

    void Wake()
    {
        // A timer already running will write this record too. While a retry is due, new records do
        // not bring the next attempt forward.
        if (!batch->isActive() && !retry->isActive())
            batch->start();
    }

    void WriteNow()
    {
        // This attempt takes the place of any that was due; Failed starts the retry again if it is
        // needed.
        batch->stop();
        retry->stop();
        if (!file->IsOpen()) {
            // Only StartNewFile leads out of these two states; until then new records stay in the
            // store's queue.
            if (state == RecordsStore::State::Broken || state == RecordsStore::State::Newer)
                return;
            if (!OpenFile())
                return;
        }
        {
            // The lock covers the hand-over but not the write, so Hand does not wait for the disk.
            // Clearing wakePosted in the same hold makes the next record post a new wake.
            const std::lock_guard guard(store->lock);
            // Records left by a failed write stay in front, which keeps a game's beginning ahead
            // of its stops.
            for (TRecord &record : store->pending)
                inFlight.push_back(std::move(record));
            store->pending.clear();
            store->wakePosted = false;
            unwritten = inFlight.size();
        }
        if (inFlight.empty())
            return;
        // On failure inFlight keeps its records for the next attempt.
        const ResultsFile::Result result = file->Write(inFlight);
        if (result) {
            inFlight.clear();
            unwritten = 0;
            Report(RecordsStore::State::Ready, {});
            return;
        }
        Failed(result);
    }

    // Always answered: empty while the file cannot be read.
    void History()
    {
        // Writes first, so that the history can include stops that were still queued.
        WriteNow();
        THistory history;
        if (file->IsOpen()) {
            ResultsFile::Result result;
            history = file->History(&result);
            if (!result)
                Failed(result);
        }
        QMetaObject::invokeMethod(
            store, [store = store, history = std::move(history)] { emit store->historyReady(history); },
            Qt::QueuedConnection);
    }

    void StartNewFile()
    {
        file->Close();
        QString failure;
        const QString aside = ResultsFile::MoveAside(path, QDate::currentDate(), &failure);
        if (aside.isEmpty()) {
            Report(RecordsStore::State::Paused, failure);
            return;
        }
        QMetaObject::invokeMethod(
            store, [store = store, aside] { emit store->movedAside(aside); }, Qt::QueuedConnection);
        // Set directly, without telling the store: it lifts the bar that WriteNow puts on Broken
        // and Newer, so the call below opens the path again and reports how that went.
        state = RecordsStore::State::Opening;
        WriteNow();
    }

    // The last attempt before the thread ends: what stays unwritten.
    int Finish()
    {
        WriteNow();
        // Another copy holding the file gets a few seconds more before the program ends.
        for (int again = 0; again < 4 && !inFlight.empty() && state == RecordsStore::State::Busy; ++again)
            WriteNow();
        // Records still in the store's queue, as when the file could not be opened, are added by
        // Close.
        const auto left = static_cast<int>(inFlight.size());
        // File and timers go here, on the thread that made them; Close deletes the worker only
        // after that thread has ended.
        file.reset();
        delete batch;
        delete retry;
        return left;
    }

    // Atomic because WriteNow zeroes it without the lock while Queued may read it on another
    // thread.
    std::atomic<std::size_t> unwritten = 0;

private:
    bool OpenFile()
    {
        const ResultsFile::Result result = file->Open(path);
        if (!result) {
            Failed(result);
            return false;
        }
        ResultsFile::Result read;
        auto bests = file->Bests(&read);
        // Posted ahead of Ready, so the store has merged the file's bests by the time it announces
        // that state.
        QMetaObject::invokeMethod(
            store, [store = store, bests = std::move(bests)] { store->MergeBests(bests); }, Qt::QueuedConnection);
        Report(RecordsStore::State::Ready, {});
        return true;
    }

    // Sorts failures by whether waiting can help: a busy, full or read-only file is tried again
    // when the retry timer fires, while a damaged or newer one is closed and left alone until
    // StartNewFile.
    void Failed(const ResultsFile::Result &result)
    {
        switch (result.outcome) {
        case ResultsFile::Outcome::Ok:
            return;
        case ResultsFile::Outcome::Busy:
            Report(RecordsStore::State::Busy, result.detail);
            retry->start();
            return;
        case ResultsFile::Outcome::NotADatabase:
        case ResultsFile::Outcome::Damaged:
            file->Close();
            Report(RecordsStore::State::Broken, result.detail);
            return;
        case ResultsFile::Outcome::Newer:
            file->Close();
            Report(RecordsStore::State::Newer, result.detail);
            return;
        case ResultsFile::Outcome::Full:
        case ResultsFile::Outcome::ReadOnly:
        case ResultsFile::Outcome::Failed:
            Report(RecordsStore::State::Paused, result.detail);
            retry->start();
            return;
        }
    }

    void Report(RecordsStore::State now, const QString &detail)
    {
        // Repeated failures of one kind are announced once, however many retries meet them.
        if (now == state)
            return;
        state = now;
        QMetaObject::invokeMethod(
            store, [store = store, now, detail] { store->SetState(now, detail); }, Qt::QueuedConnection);
    }

    RecordsStore *store;
    QString path;
    std::unique_ptr<ResultsFile> file;
    QTimer *batch = nullptr;
    QTimer *retry = nullptr;
    RecordsStore::State state = RecordsStore::State::Opening;
    std::vector<TRecord> inFlight; // taken from the queue, not yet committed
};

RecordsStore::RecordsStore(QObject *parent) : QObject(parent)
{
    thread.setObjectName(QStringLiteral("records"));
}

RecordsStore::~RecordsStore()
{
    // Ends the thread while the queue and lock that its worker uses still exist.
    Close();
}

void RecordsStore::Open(const QString &file)
{
    Close();
    path = file;
    bestsKnown = false;
    bests.clear();
    worker = new RecordsWorker(this);
    worker->moveToThread(&thread);
    thread.start();
    current = State::Opening;
    // The first call queued for this worker, so its file and timers exist before a Wake or
    // WriteNow runs.
    QMetaObject::invokeMethod(
        worker, [w = worker, file, delay = batchDelayMs, retry = retryMs] { w->Init(file, delay, retry); },
        Qt::QueuedConnection);
}

int RecordsStore::Close()
{
    if (!worker)
        return 0;
    int left = 0;
    // Blocks until Finish has returned, which is why it can fill the local by reference. Called on
    // the records thread itself, it would deadlock.
    QMetaObject::invokeMethod(
        worker, [w = worker, &left] { left = w->Finish(); }, Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();
    delete worker;
    worker = nullptr;
    {
        const std::lock_guard guard(lock);
        left += static_cast<int>(pending.size());
        pending.clear();
        // Left true, it would keep Hand from waking the next worker.
        wakePosted = false;
    }
    if (left > 0)
        qWarning().noquote() << QStringLiteral("%1 records could not be written to %2 (%3)").arg(left).arg(path,
                                                                                                   currentDetail);
    current = State::Closed;
    currentDetail.clear();
    return left;
}

void RecordsStore::Hand(TRecord record)
{
    if (!worker)
        return;
    bool wake = false;
    {
        const std::lock_guard guard(lock);
        pending.push_back(std::move(record));
        // True only for the first record since the queue was last drained: a burst of 20 posts one
        // wake.
        wake = !std::exchange(wakePosted, true);
    }
    if (wake)
        QMetaObject::invokeMethod(worker, [w = worker] { w->Wake(); }, Qt::QueuedConnection);
}

TGameKey RecordsStore::BeginGame(TGameBegun game)
{
    game.key = ++lastGame;
    Hand(std::move(game));
    return lastGame;
}

bool RecordsStore::AddStop(const TStopRecord &stop)
{
    if (!worker)
        return false;
    bool best = false;
    if (stop.verdict == QLatin1String("correct") && !stop.anticipated && stop.reactionNs) {
        // The first time for a player and pace is stored but is no new best. With 312 ms held, 290
        // ms is one, and another 290 ms is not.
        const auto [at, added] = bests.try_emplace({stop.playerName, stop.paceMs}, *stop.reactionNs);
        if (!added && *stop.reactionNs < at->second) {
            // Until the file's bests are merged, a faster stop is kept but not announced, as the
            // file may hold a better one.
            best = bestsKnown;
            at->second = *stop.reactionNs;
        }
    }
    Hand(stop);
    return best;
}

void RecordsStore::EndGame(const TGameEnded &game)
{
    Hand(game);
}

void RecordsStore::RequestHistory()
{
    if (worker)
        QMetaObject::invokeMethod(worker, [w = worker] { w->History(); }, Qt::QueuedConnection);
}

void RecordsStore::StartNewFile()
{
    if (worker)
        QMetaObject::invokeMethod(worker, [w = worker] { w->StartNewFile(); }, Qt::QueuedConnection);
}

void RecordsStore::Flush()
{
    // Returns after one write attempt; if that failed, records are still waiting.
    if (worker)
        QMetaObject::invokeMethod(worker, [w = worker] { w->WriteNow(); }, Qt::BlockingQueuedConnection);
}

std::optional<std::int64_t> RecordsStore::BestNs(const QString &player, int paceMs) const
{
    const auto it = bests.find({player, paceMs});
    if (it == bests.end())
        return std::nullopt;
    return it->second;
}

int RecordsStore::Queued() const
{
    // Held over both numbers, because WriteNow moves records from one to the other under this
    // lock.
    const std::lock_guard guard(lock);
    return static_cast<int>(pending.size() + (worker ? worker->unwritten.load() : 0));
}

void RecordsStore::SetBatchDelay(int ms)
{
    batchDelayMs = ms;
    if (worker)
        QMetaObject::invokeMethod(worker, [w = worker, ms] { w->SetBatchDelay(ms); }, Qt::QueuedConnection);
}

void RecordsStore::SetRetryInterval(int ms)
{
    retryMs = ms;
    if (worker)
        QMetaObject::invokeMethod(worker, [w = worker, ms] { w->SetRetryInterval(ms); }, Qt::QueuedConnection);
}

void RecordsStore::SetState(State state, const QString &detail)
{
    // A report still in the event queue after Close finds no worker and is dropped.
    if (!worker || (state == current && detail == currentDetail))
        return;
    const bool changed = state != current;
    current = state;
    currentDetail = detail;
    if (changed)
        emit stateChanged(state, detail);
}

void RecordsStore::MergeBests(const std::map<std::pair<QString, int>, std::int64_t> &known)
{
    for (const auto &[key, ns] : known) {
        // Stops may have come in before the file was read, so the faster of the two times is kept.
        const auto [at, added] = bests.try_emplace(key, ns);
        if (!added)
            at->second = std::min(at->second, ns);
    }
    bestsKnown = true;
}

} // namespace records
