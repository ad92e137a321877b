// SPDX-License-Identifier: GPL-3.0-or-later
#include "recordsstore.h"

#include "resultsfile.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <mutex>

namespace records {

namespace {
// How long a statement waits for another program's write lock while the program runs: a batch of
// another copy takes milliseconds; a longer hold is told and tried again later.
constexpr int BusyTimeoutMs = 250;

template <typename Records> bool HoldsStops(const Records &records)
{
    return std::any_of(records.begin(), records.end(),
                       [](const TRecord &record) { return std::holds_alternative<TStopRecord>(record); });
}
} // namespace

// The queue between a store and its thread; it outlives the store while the thread still writes.
struct StoreLink {
    std::mutex lock;
    RecordsStore *store = nullptr; // none once the store closed
    std::vector<TRecord> pending;
    bool wakePosted = false;
    std::atomic<std::size_t> unwritten = 0; // taken by the thread, not yet committed
    std::atomic<bool> abandoned = false;
    QString removeAtEnd; // the file to remove once the thread let go of it, set before abandoned
    // Set by the thread as it ends, read once it has.
    RecordsStore::Left left;

    // Runs f(store) on the store's thread, unless the store closed meanwhile.
    template <typename F> void Tell(F f)
    {
        const std::lock_guard guard(lock);
        if (store)
            QMetaObject::invokeMethod(store, [s = store, f = std::move(f)] { f(s); }, Qt::QueuedConnection);
    }
};

namespace {
// Stores closed while their threads still write; touched on the GUI thread only.
struct Closing {
    QThread *thread;
    RecordsWorker *worker;
    std::shared_ptr<StoreLink> link;
};
std::vector<Closing> &ClosingStores()
{
    static auto *closing = new std::vector<Closing>; // the threads may outlive every static
    return *closing;
}
} // namespace

// Lives on the store's thread; everything here runs there.
class RecordsWorker : public QObject {
public:
    explicit RecordsWorker(std::shared_ptr<StoreLink> link) : link(std::move(link)) {}

    void Init(const QString &path, int batchDelayMs, int retryMs)
    {
        this->path = path;
        file = std::make_unique<ResultsFile>(BusyTimeoutMs);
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
        if (done)
            return;
        batch->stop();
        retry->stop();
        if (link->abandoned)
            return End();
        Take();
        if (inFlight.empty() && closing)
            return End();
        if (file->IsOpen() && !file->StillAtPath())
            Replaced();
        if (!file->IsOpen()) {
            if (state == RecordsStore::State::Broken || state == RecordsStore::State::Newer || !OpenFile())
                return Unwritable();
        }
        if (inFlight.empty())
            return;
        const ResultsFile::Result result = file->Write(inFlight);
        if (result) {
            std::move(inFlight.begin(), inFlight.end(), std::back_inserter(written));
            inFlight.clear();
            link->unwritten = 0;
            Report(RecordsStore::State::Ready, {});
            return closing ? End() : void();
        }
        Failed(result);
        Unwritable();
    }

    // Always answered: empty while the file cannot be read.
    void History()
    {
        WriteNow();
        THistory history;
        if (file->IsOpen()) {
            ResultsFile::Result result;
            history = file->History(&result);
            if (!result)
                Failed(result);
        }
        link->Tell([history = std::move(history)](RecordsStore *store) { emit store->historyReady(history); });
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
        link->Tell([aside](RecordsStore *store) { emit store->movedAside(aside); });
        written.clear(); // those went aside with the file
        state = RecordsStore::State::Opening;
        WriteNow();
    }

    // The store closed: what is left is written, tried again while it cannot be, and the thread
    // ends once it is.
    void Finish()
    {
        closing = true;
        WriteNow();
    }

    // The program ends: one last try within the deadline; what is left then goes into a file of
    // its own beside the results, and the thread ends.
    void Exit(QDeadlineTimer deadline)
    {
        if (done)
            return;
        closing = true;
        if (file->IsOpen())
            file->SetBusyTimeout(int(std::min<qint64>(deadline.remainingTime() / 2, BusyTimeoutMs)));
        WriteNow();
        if (done)
            return;
        Take();
        if (!KeepPending()) {
            link->left.lost = int(std::count_if(inFlight.begin(), inFlight.end(), [](const TRecord &record) {
                return std::holds_alternative<TStopRecord>(record);
            }));
        }
        End();
    }

    void Abandon()
    {
        link->abandoned = true;
        End();
    }

private:
    bool OpenFile()
    {
        if (link->abandoned)
            return false;
        if (const ResultsFile::Result result = file->Open(path); !result) {
            Failed(result);
            return false;
        }
        file->MergePending();
        ResultsFile::Result read;
        auto bests = file->Bests(&read);
        link->Tell([bests = std::move(bests)](RecordsStore *store) { store->MergeBests(bests); });
        Report(RecordsStore::State::Ready, {});
        return true;
    }

    // The queue's records join those in flight.
    void Take()
    {
        const std::lock_guard guard(link->lock);
        for (TRecord &record : link->pending)
            inFlight.push_back(std::move(record));
        link->pending.clear();
        link->wakePosted = false;
        link->unwritten = inFlight.size();
    }

    // The file was deleted, moved or replaced: the run's records go again into a new one.
    void Replaced()
    {
        file->CloseReplaced();
        inFlight.insert(inFlight.begin(), std::make_move_iterator(written.begin()),
                        std::make_move_iterator(written.end()));
        written.clear();
        link->unwritten = inFlight.size();
        if (!std::exchange(replacedTold, true))
            link->Tell([](RecordsStore *store) { emit store->replaced(); });
    }

    // Nothing can be written now. A closed store's records wait in a file beside the results when
    // the file cannot take them without the player's word.
    void Unwritable()
    {
        if (link->abandoned)
            return End();
        if (!closing || state == RecordsStore::State::Busy)
            return;
        Take();
        if (KeepPending())
            End();
    }

    // Writes what is left into a new file beside the results; whether they are kept there.
    bool KeepPending()
    {
        if (!HoldsStops(inFlight))
            return true; // a game's beginning or end alone keeps nothing worth a file
        file->Close();
        const QString pending = ResultsFile::PendingPath(path, QDateTime::currentDateTime());
        const QString part = pending + QStringLiteral(".part");
        ResultsFile::Result result = file->Open(part);
        if (result)
            result = file->Write(inFlight);
        file->Close();
        if (result && QFile::rename(part, pending)) {
            link->left.pending.append(pending);
            inFlight.clear();
            link->unwritten = 0;
            return true;
        }
        ResultsFile::Remove(part);
        link->left.detail = result ? QStringLiteral("cannot name %1").arg(pending) : result.detail;
        return false;
    }

    void End()
    {
        if (std::exchange(done, true))
            return;
        batch->stop();
        retry->stop();
        file->Close();
        // What SQLite touched while the file was being deleted goes too, and the folder when empty.
        if (link->abandoned && !link->removeAtEnd.isEmpty()) {
            ResultsFile::Remove(link->removeAtEnd);
            for (const QString &pending : ResultsFile::PendingFiles(link->removeAtEnd))
                ResultsFile::Remove(pending);
            QDir().rmdir(QFileInfo(link->removeAtEnd).absolutePath());
        }
        thread()->quit();
    }

    void Failed(const ResultsFile::Result &result)
    {
        if (link->left.detail.isEmpty() || !result.detail.isEmpty())
            link->left.detail = result.detail;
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
        if (now == state)
            return;
        state = now;
        link->Tell([now, detail](RecordsStore *store) { store->SetState(now, detail); });
    }

    std::shared_ptr<StoreLink> link;
    QString path;
    std::unique_ptr<ResultsFile> file;
    QTimer *batch = nullptr;
    QTimer *retry = nullptr;
    RecordsStore::State state = RecordsStore::State::Opening;
    std::vector<TRecord> inFlight; // taken from the queue, not yet committed
    std::vector<TRecord> written;  // committed to the file now at the path, in this run
    bool closing = false;          // the store closed: the thread ends once everything is written
    bool done = false;
    bool replacedTold = false;
};

RecordsStore::RecordsStore(QObject *parent) : QObject(parent) {}

RecordsStore::~RecordsStore()
{
    // Ends the thread while the queue and lock that its worker uses still exist.
    Close();
}

namespace {
// Ends what the closed stores' threads finished.
void Reap()
{
    std::erase_if(ClosingStores(), [](const Closing &closing) {
        if (!closing.thread->isFinished())
            return false;
        closing.thread->wait();
        delete closing.worker;
        delete closing.thread;
        return true;
    });
}
} // namespace

void RecordsStore::Open(const QString &file)
{
    Close();
    path = file;
    bestsKnown = false;
    bests.clear();
    link = std::make_shared<StoreLink>();
    link->store = this;
    auto *thread = new QThread;
    thread->setObjectName(QStringLiteral("records"));
    worker = new RecordsWorker(link);
    worker->moveToThread(thread);
    thread->start();
    current = State::Opening;
    QMetaObject::invokeMethod(
        worker, [w = worker, file, delay = batchDelayMs, retry = retryMs] { w->Init(file, delay, retry); },
        Qt::QueuedConnection);
}

void RecordsStore::Close()
{
    Reap();
    if (!worker)
        return;
    // Threads still writing when the application object goes get their bounded last try.
    static const bool atExit = (qAddPostRoutine([] { FinishClosing(); }), true);
    Q_UNUSED(atExit);
    {
        const std::lock_guard guard(link->lock);
        link->store = nullptr;
    }
    QMetaObject::invokeMethod(worker, [w = worker] { w->Finish(); }, Qt::QueuedConnection);
    ClosingStores().push_back({worker->thread(), worker, std::move(link)});
    worker = nullptr;
    link.reset();
    current = State::Closed;
    currentDetail.clear();
}

RecordsStore::Left RecordsStore::FinishClosing(std::chrono::milliseconds bound)
{
    Reap();
    const QDeadlineTimer deadline(bound);
    // Their last try ends before the wait does, so that what is left is kept in time.
    const QDeadlineTimer lastTry(bound * 3 / 4);
    for (const Closing &closing : ClosingStores())
        QMetaObject::invokeMethod(
            closing.worker, [w = closing.worker, lastTry] { w->Exit(lastTry); }, Qt::QueuedConnection);
    Left left;
    for (const Closing &closing : ClosingStores()) {
        const bool ended = closing.thread->wait(deadline);
        const Left &its = closing.link->left;
        if (!ended) { // still in the file's hands: what it holds may not reach it
            const std::lock_guard guard(closing.link->lock);
            left.lost += int(closing.link->unwritten + closing.link->pending.size());
            continue;
        }
        left.lost += its.lost;
        left.pending += its.pending;
        if (its.lost > 0 && left.detail.isEmpty())
            left.detail = its.detail;
    }
    Reap();
    return left;
}

void RecordsStore::AbandonClosing(const QString &removed)
{
    for (const Closing &closing : ClosingStores()) {
        closing.link->removeAtEnd = removed;
        closing.link->abandoned = true;
        QMetaObject::invokeMethod(closing.worker, [w = closing.worker] { w->Abandon(); }, Qt::QueuedConnection);
    }
}

void RecordsStore::Hand(TRecord record)
{
    if (!worker)
        return;
    bool wake = false;
    {
        const std::lock_guard guard(link->lock);
        link->pending.push_back(std::move(record));
        wake = !std::exchange(link->wakePosted, true);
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
    if (!link)
        return 0;
    const std::lock_guard guard(link->lock);
    return static_cast<int>(link->pending.size() + link->unwritten.load());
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
