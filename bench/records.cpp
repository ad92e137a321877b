// SPDX-License-Identifier: GPL-3.0-or-later
// A week of play in the results file: 100,000 stops over 7 days from a seeded generator, handed to
// the records store as the window hands them. Prints the file's size, the time to open the file
// and read the history (as the statistics window asks for it), and what handing a stop over costs
// the GUI thread. Then the records closed mid-round (remembering unchecked) and at Exit while
// another connection holds the write lock, against the same with the file free: the GUI thread's
// longest wait. Usage: bench_records [STOPS] [SEED]; the file goes to a scratch folder.
#include "recordsstore.h"
#include "resultsfile.h"
#include "stats.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <random>

namespace {
struct Week {
    std::vector<records::TGameBegun> games;
    std::vector<records::TStopRecord> stops; // in time order, each of games[game - 1]
};

// Three players, each a little faster day by day; a game is 40 to 160 stops at one pace; four in
// five stops on the target (some of them anticipated), the rest on its rank or another card.
Week MakeWeek(int stops, unsigned seed)
{
    std::mt19937_64 random(seed);
    const QString players[] = {QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Computer (good)")};
    const int paces[] = {250, 500, 500, 1000, 2000};
    const QDateTime first(QDate(2026, 12, 14), QTime(9, 0));
    Week week;
    std::uniform_int_distribution<int> gameLength(40, 160);
    std::uniform_real_distribution<double> unit(0, 1);
    while (int(week.stops.size()) < stops) {
        const int n = std::min(gameLength(random), stops - int(week.stops.size()));
        const double at = double(week.stops.size()) / stops; // share of the week gone
        const QDateTime start = first.addSecs(qint64(at * 7 * 24 * 3600));
        const int pace = paces[random() % std::size(paces)];
        const int players2 = random() % 2;
        const QString &name1 = players[0];
        const QString &name2 = players2 ? players[1 + random() % 2] : QString();
        records::TGameBegun game{qint64(week.games.size() + 1), start, 1 + players2, name1, name2,
                                 QStringLiteral("person")};
        week.games.push_back(game);
        for (int i = 0; i < n; ++i) {
            records::TStopRecord s;
            s.game = game.key;
            s.time = start.addMSecs(qint64(i) * pace * 8);
            s.round = 1 + i / 3;
            s.player = players2 && random() % 2 ? 2 : 1;
            s.playerName = s.player == 1 ? name1 : name2;
            const double u = unit(random);
            s.verdict = u < 0.8   ? QStringLiteral("correct")
                        : u < 0.9 ? QStringLiteral("bad-suit")
                                  : QStringLiteral("wrong");
            s.card = QStringLiteral("Queen of hearts");
            s.target = QStringLiteral("Queen of hearts");
            s.points = u < 0.8 ? 10 : -20;
            std::lognormal_distribution<double> reaction(std::log(380 - 40 * at), 0.25);
            const double ms = unit(random) < 0.02 ? 60 + 30 * unit(random) : reaction(random);
            s.reactionNs = std::int64_t(ms * 1e6);
            s.anticipated = s.verdict == QLatin1String("correct") && ms < 100;
            s.paceMs = pace;
            s.score1 = 10 * i;
            week.stops.push_back(s);
        }
    }
    return week;
}

struct Closing {
    double closeMs = 0;      // the GUI thread in Close(), mid-round
    double longestGapMs = 0; // between two frames of 16 ms, from a second before Close() to a second after
    double exitMs = 0;       // the GUI thread in the end of the program's wait
    int pending = 0;         // files kept beside the results for the next start
    int lost = 0;
};

// A round of frames on the GUI thread, a stop handed over every fourth; remembering unchecked at
// the middle; then another run's end with stops still queued.
Closing CloseWhile(const QString &path, const Week &week, bool locked)
{
    Closing figures;
    QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
    other.setDatabaseName(path);
    other.open();
    const auto lock = [&] {
        if (locked)
            QSqlQuery(other).exec(QStringLiteral("BEGIN EXCLUSIVE"));
    };
    {
        records::RecordsStore store;
        store.SetBatchDelay(0);
        store.Open(path);
        store.Flush();
        lock();
        const records::TGameKey game = store.BeginGame(week.games[0]);
        QEventLoop loop;
        QTimer frames;
        frames.setTimerType(Qt::PreciseTimer);
        frames.setInterval(16);
        int frame = 0;
        double last = bench::monotonicMs();
        QObject::connect(&frames, &QTimer::timeout, &loop, [&] {
            const double now = bench::monotonicMs();
            figures.longestGapMs = std::max(figures.longestGapMs, now - last - 16);
            last = now;
            if (++frame % 4 == 0) {
                records::TStopRecord s = week.stops[std::size_t(frame)];
                s.game = game;
                store.AddStop(s);
            }
            if (frame == 60) {
                const double before = bench::monotonicMs();
                store.Close();
                figures.closeMs = bench::monotonicMs() - before;
            }
            if (frame == 120)
                loop.quit();
        });
        frames.start();
        loop.exec();
    }
    {
        records::RecordsStore store;
        store.Open(path);
        const records::TGameKey game = store.BeginGame(week.games[1]);
        for (std::size_t i = 0; i < 20; ++i) {
            records::TStopRecord s = week.stops[i];
            s.game = game;
            store.AddStop(s);
        }
        store.Close();
        const double before = bench::monotonicMs();
        const records::RecordsStore::Left left = records::RecordsStore::FinishClosing();
        figures.exitMs = bench::monotonicMs() - before;
        figures.pending = int(left.pending.size());
        figures.lost = left.lost;
    }
    if (locked)
        QSqlQuery(other).exec(QStringLiteral("COMMIT"));
    other.close();
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    for (const QString &pending : records::ResultsFile::PendingFiles(path))
        records::ResultsFile::Remove(pending);
    return figures;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int stops = argc > 1 ? std::atoi(argv[1]) : 100'000;
    const unsigned seed = argc > 2 ? unsigned(std::atoi(argv[2])) : 20261224u;
    QTemporaryDir scratch;
    scratch.setAutoRemove(qEnvironmentVariableIsEmpty("ZELTO_BENCH_KEEP"));
    const QString path = scratch.filePath(QStringLiteral("zelto/results.sqlite"));
    const Week week = MakeWeek(stops, seed);

    // Handing over, as the window does after a stop: the GUI thread's cost of each call.
    std::vector<double> handUs;
    handUs.reserve(week.stops.size());
    const double writeStart = bench::monotonicMs();
    {
        records::RecordsStore store;
        store.Open(path);
        std::size_t game = 0;
        for (const records::TStopRecord &s : week.stops) {
            if (s.game != qint64(game)) {
                ++game;
                store.BeginGame(week.games[game - 1]);
            }
            const double before = bench::monotonicMs();
            store.AddStop(s);
            handUs.push_back((bench::monotonicMs() - before) * 1e3);
            // The thread keeps up with the cards in play, so no more than a few stops wait at a
            // time; here it catches up after every 16 (not timed).
            if (handUs.size() % 16 == 0) {
                store.Flush();
                QCoreApplication::processEvents();
            }
        }
        store.Close();
        records::RecordsStore::FinishClosing();
    }
    const double writeMs = bench::monotonicMs() - writeStart;
    std::vector<double> sorted = handUs;
    std::sort(sorted.begin(), sorted.end());
    const auto quantile = [&](double q) { return sorted[std::size_t(q * double(sorted.size() - 1))]; };

    const qint64 size = QFileInfo(path).size() + QFileInfo(path + QStringLiteral("-wal")).size();

    // The history: opening the file (check included) and reading it, as the records thread does
    // when the statistics window asks; then through the store, from the request to the answer.
    std::vector<double> openMs, historyMs, askedMs;
    std::size_t rows = 0, days = 0;
    for (int run = 0; run < 11; ++run) {
        records::ResultsFile file;
        const double t0 = bench::monotonicMs();
        if (!file.Open(path)) {
            std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
            return 1;
        }
        const double t1 = bench::monotonicMs();
        const records::THistory history = file.History();
        const double t2 = bench::monotonicMs();
        rows = history.rows.size();
        days = history.daily.size();
        openMs.push_back(t1 - t0);
        historyMs.push_back(t2 - t1);
    }
    for (int run = 0; run < 11; ++run) {
        records::RecordsStore store;
        store.Open(path);
        store.Flush(); // opened
        QEventLoop loop;
        QObject::connect(&store, &records::RecordsStore::historyReady, &loop, &QEventLoop::quit);
        const double t0 = bench::monotonicMs();
        store.RequestHistory();
        loop.exec();
        askedMs.push_back(bench::monotonicMs() - t0);
    }

    const QString closingPath = scratch.filePath(QStringLiteral("closing/results.sqlite"));
    const Closing free = CloseWhile(closingPath, week, false);
    const Closing held = CloseWhile(closingPath, week, true);

    std::printf("Records: %d stops in %zu games over 7 days (seed %u)\n", stops, week.games.size(), seed);
    std::printf("  file: %.1f MB (%.0f bytes a stop); written in %.0f ms on the records thread\n", double(size) / 1e6,
                double(size) / stops, writeMs);
    std::printf("  history (%zu rows, %zu daily medians): open %.1f ms, read %.1f ms (median of 11; largest %.1f)\n",
                rows, days, bench::median(openMs), bench::median(historyMs),
                *std::max_element(historyMs.begin(), historyMs.end()));
    std::printf("  history asked of the store to its answer: %.1f ms (median of 11; largest %.1f)\n",
                bench::median(askedMs), *std::max_element(askedMs.begin(), askedMs.end()));
    std::printf(
        "  a stop handed over on the GUI thread: median %.2f us, 99%% %.2f us, 99.9%% %.2f us, largest %.1f us\n",
        quantile(0.5), quantile(0.99), quantile(0.999), sorted.back());
    std::printf("  closed mid-round, the file free / its write lock held by another connection:\n"
                "    the GUI thread in Close(): %.2f / %.2f ms; longest frame late around it: %.1f / %.1f ms\n"
                "    at Exit, 20 stops queued: the wait %.1f / %.1f ms, files kept for the next start %d / %d,"
                " stops lost %d / %d\n",
                free.closeMs, held.closeMs, free.longestGapMs, held.longestGapMs, free.exitMs, held.exitMs,
                free.pending, held.pending, free.lost, held.lost);
    return 0;
}
