// SPDX-License-Identifier: GPL-3.0-or-later
// The results file and its store: schema and migration, the history's figures, and the faults a
// player's machine can give: a second copy of the program writing, a file that is not a database
// or is damaged, a full disk, a read-only folder, a writer killed in the middle of a transaction.
#include "historycsv.h"
#include "recordsstore.h"
#include "resultsfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

using records::RecordsStore;
using records::ResultsFile;
using Outcome = ResultsFile::Outcome;

Q_DECLARE_METATYPE(records::ResultsFile::Outcome)
Q_DECLARE_METATYPE(records::THistory)

namespace {
// Whether this process has a mount namespace of its own, where the tests may mount file systems.
bool ownMounts = false;
// This test's program, from its own argv[0] (in a chroot Qt cannot always tell it).
QString self;

const QDateTime Day1(QDate(2026, 12, 1), QTime(20, 0));
const QDateTime Day2(QDate(2026, 12, 2), QTime(20, 0));

records::TStopRecord Stop(records::TGameKey game, const QString &name, int paceMs, std::optional<double> ms,
                          const QString &verdict = QStringLiteral("correct"), QDateTime time = Day1)
{
    records::TStopRecord stop;
    stop.game = game;
    stop.time = time;
    stop.round = 1;
    stop.playerName = name;
    stop.card = QStringLiteral("Queen of hearts");
    stop.target = QStringLiteral("Queen of hearts");
    stop.verdict = verdict;
    stop.points = verdict == QLatin1String("correct") ? 10 : -20;
    if (ms)
        stop.reactionNs = std::int64_t(*ms * 1e6);
    stop.anticipated = verdict == QLatin1String("correct") && ms && *ms < 100;
    stop.paceMs = paceMs;
    return stop;
}

records::TGameBegun Game(records::TGameKey key, QDateTime started = Day1)
{
    return {key, started, 2, QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("person")};
}

// A connection of the test's own, as another program would have.
class Peek {
public:
    explicit Peek(const QString &path) : name(QStringLiteral("peek-%1").arg(++count))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.open();
    }
    ~Peek()
    {
        QSqlDatabase::database(name).close();
        QSqlDatabase::removeDatabase(name);
    }
    QVariant Value(const QString &statement)
    {
        QSqlQuery query(QSqlDatabase::database(name));
        if (!query.exec(statement) || !query.next())
            return query.lastError().text();
        return query.value(0);
    }
    bool Exec(const QString &statement)
    {
        QSqlQuery query(QSqlDatabase::database(name));
        return query.exec(statement);
    }

private:
    static inline int count = 0;
    QString name;
};

QByteArray Contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool Write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A results file of a few games, closed again.
void MakeFile(const QString &path, int stops)
{
    ResultsFile file;
    QVERIFY(file.Open(path));
    std::vector<records::TRecord> batch{Game(1)};
    for (int i = 0; i < stops; ++i)
        batch.push_back(Stop(1, QStringLiteral("Ann"), 500, 300 + i));
    QVERIFY(file.Write(batch));
}

bool Chrooted()
{
    struct stat root{}, init{};
    return stat("/", &root) == 0 && stat("/proc/1/root/", &init) == 0 &&
           (root.st_dev != init.st_dev || root.st_ino != init.st_ino);
}

// The test binary run as a writer that stops in the middle of its second transaction and waits
// there to be killed.
int RunWriter(const QString &path)
{
    ResultsFile file;
    if (!file.Open(path))
        return 2;
    std::vector<records::TRecord> first{Game(1)};
    for (int i = 0; i < 10; ++i)
        first.push_back(Stop(1, QStringLiteral("Ann"), 500, 300 + i));
    if (!file.Write(first))
        return 3;
    std::vector<records::TRecord> second;
    for (int i = 0; i < 2000; ++i)
        second.push_back(Stop(1, QStringLiteral("Ann"), 500, 400 + i % 100));
    file.Write(second, [](std::size_t i) {
        if (i == 1500) {
            fputs("mid\n", stdout);
            fflush(stdout);
            for (;;)
                pause();
        }
    });
    return 4;
}
} // namespace

class TestRecords : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(scratch.isValid());
        path = scratch.filePath(QStringLiteral("zelto/results.sqlite"));
    }
    void cleanup()
    {
        // A store a test closed may still be writing: its thread ends before the files go, or it
        // would make them anew in the next test's folder, or after the last one outside any.
        RecordsStore::FinishClosing();
        QDir(scratch.path()).removeRecursively();
        QDir().mkpath(scratch.path());
    }

    void newFileHasSchemaVersionAndWriteAheadLog()
    {
        MakeFile(path, 1);
        Peek peek(path);
        QCOMPARE(peek.Value(QStringLiteral("PRAGMA user_version")).toInt(), ResultsFile::SchemaVersion);
        QCOMPARE(peek.Value(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
        QCOMPARE(peek.Value(QStringLiteral("SELECT COUNT(*) FROM stops")).toInt(), 1);
    }

    void historyFigures()
    {
        ResultsFile file;
        QVERIFY(file.Open(path));
        // Ann at 0.5 s over two days and two games: correct times 300, 310 and 330, 320 ms, one
        // anticipation and a wrong card; Bob at 0.25 s and at 0.5 s. A name with a quote and
        // a semicolon goes through as it is.
        const QString odd = QStringLiteral("O'Brien\"; DROP TABLE stops; --");
        const std::vector<records::TRecord> batch{
            Game(1),
            Stop(1, QStringLiteral("Ann"), 500, 310),
            Stop(1, QStringLiteral("Ann"), 500, 300),
            Stop(1, QStringLiteral("Ann"), 500, 90),
            Stop(1, QStringLiteral("Ann"), 500, 200, QStringLiteral("wrong")),
            Stop(1, QStringLiteral("Bob"), 250, 410),
            Stop(1, odd, 500, 280),
            Game(2, Day2),
            Stop(2, QStringLiteral("Ann"), 500, 330, QStringLiteral("correct"), Day2),
            Stop(2, QStringLiteral("Ann"), 500, 320, QStringLiteral("correct"), Day2.addSecs(60)),
            Stop(2, QStringLiteral("Bob"), 500, std::nullopt, QStringLiteral("wrong"), Day2),
            records::TGameEnded{2, Day2.addSecs(120), 20, -20},
        };
        QVERIFY(file.Write(batch));

        ResultsFile::Result result;
        const records::THistory history = file.History(&result);
        QVERIFY2(result, qPrintable(result.detail));
        QCOMPARE(history.rows.size(), 4u);
        const auto &ann = history.rows[0];
        QCOMPARE(ann.player, QStringLiteral("Ann"));
        QCOMPARE(ann.paceMs, 500);
        QCOMPARE(ann.games, 2);
        QCOMPARE(ann.stops, 6);
        QCOMPARE(ann.bestMs, 300.0);
        QCOMPARE(ann.medianMs, 315.0);
        QCOMPARE(ann.lastPlayed, Day2.addSecs(60));
        QCOMPARE(history.rows[1].player, QStringLiteral("Bob"));
        QCOMPARE(history.rows[1].paceMs, 250);
        QCOMPARE(history.rows[1].medianMs, 410.0);
        QCOMPARE(history.rows[2].paceMs, 500);
        QCOMPARE(history.rows[2].stops, 1);
        QCOMPARE(history.rows[2].bestMs, std::nullopt); // no timed correct card
        QCOMPARE(history.rows[3].player, odd);
        QCOMPARE(history.rows[3].bestMs, 280.0);

        // Daily medians: Ann 305 then 325 (the anticipation left out), Bob 410, the odd name 280.
        QCOMPARE(history.daily.size(), 4u);
        QCOMPARE(history.daily[0].day, QDate(2026, 12, 1));
        QCOMPARE(history.daily[0].medianMs, 305.0);
        QCOMPARE(history.daily[1].day, QDate(2026, 12, 2));
        QCOMPARE(history.daily[1].medianMs, 325.0);
        QCOMPARE(history.daily[2].player, QStringLiteral("Bob"));

        Peek peek(path);
        QCOMPARE(peek.Value(QStringLiteral("SELECT score1 || ' ' || score2 || ' ' || (ended_ms IS NOT NULL)"
                                           " FROM games WHERE id = 2"))
                     .toString(),
                 QStringLiteral("20 -20 1"));
    }

    void migratesFromVersion1()
    {
        // A file as the first version of the program wrote it, made by hand.
        QDir().mkpath(QFileInfo(path).absolutePath());
        {
            Peek old(path);
            for (const char *statement :
                 {"CREATE TABLE games (id INTEGER PRIMARY KEY, started_ms INTEGER NOT NULL, ended_ms INTEGER,"
                  " players INTEGER NOT NULL, name1 TEXT NOT NULL, name2 TEXT NOT NULL,"
                  " score1 INTEGER NOT NULL DEFAULT 0, score2 INTEGER NOT NULL DEFAULT 0)",
                  "CREATE TABLE stops (id INTEGER PRIMARY KEY, game_id INTEGER NOT NULL REFERENCES games(id),"
                  " time_ms INTEGER NOT NULL, day TEXT NOT NULL, round INTEGER NOT NULL, player INTEGER NOT NULL,"
                  " player_name TEXT NOT NULL, card TEXT NOT NULL, target TEXT NOT NULL, verdict TEXT NOT NULL,"
                  " points INTEGER NOT NULL, reaction_ns INTEGER, anticipated INTEGER NOT NULL,"
                  " pace_ms INTEGER NOT NULL, wrong_card TEXT NOT NULL, bad_suit TEXT NOT NULL)",
                  "INSERT INTO games VALUES (1, 1764615600000, NULL, 1, 'Ann', '', 10, 0)",
                  "INSERT INTO stops VALUES (1, 1, 1764615600000, '2026-12-01', 1, 1, 'Ann', 'Ace of spades',"
                  " 'Ace of spades', 'correct', 10, 345600000, 0, 1000, 'simple', 'normal')",
                  "PRAGMA user_version = 1"})
                QVERIFY2(old.Exec(QLatin1String(statement)), statement);
        }
        ResultsFile file;
        QVERIFY(file.Open(path));
        QCOMPARE(file.Version(), 2);
        QVERIFY(!file.Write({Stop(7, QStringLiteral("Ann"), 1000, 300)})); // a stop of no game: refused
        QVERIFY(file.Write({Game(7), Stop(7, QStringLiteral("Ann"), 1000, 300)}));
        const records::THistory history = file.History();
        QCOMPARE(history.rows.size(), 1u);
        QCOMPARE(history.rows[0].stops, 2);
        QCOMPARE(history.rows[0].games, 2);
        QCOMPARE(history.rows[0].bestMs, 300.0);
        QCOMPARE(history.rows[0].medianMs, 322.8);
        file.Close();
        Peek peek(path);
        QCOMPARE(peek.Value(QStringLiteral("SELECT onset_source || ' ' || opponent_level FROM stops WHERE id = 1"))
                     .toString(),
                 QStringLiteral("paint person"));
    }

    void newerFileIsLeftAlone()
    {
        MakeFile(path, 1);
        {
            Peek peek(path);
            QVERIFY(peek.Exec(QStringLiteral("PRAGMA user_version = 99")));
        }
        const QByteArray before = Contents(path);
        ResultsFile file;
        QCOMPARE(file.Open(path).outcome, Outcome::Newer);
        QCOMPARE(Contents(path), before);
    }

    void unusableFiles_data()
    {
        QTest::addColumn<QByteArray>("damage"); // what replaces the file, or overwrites its second page
        QTest::addColumn<bool>("whole");
        QTest::addColumn<Outcome>("outcome");
        QTest::newRow("text") << QByteArray("name,time\nAnn,300\n") << true << Outcome::NotADatabase;
        QTest::newRow("not SQLite, full pages") << QByteArray(8192, '\x5a') << true << Outcome::NotADatabase;
        QTest::newRow("a page overwritten") << QByteArray(4096, '\xff') << false << Outcome::Damaged;
    }

    // A file the program cannot use is named, left as it is, and moved aside only on the player's
    // word; the records of the running game wait and go into the new file.
    void unusableFiles()
    {
        QFETCH(QByteArray, damage);
        QFETCH(bool, whole);
        QFETCH(Outcome, outcome);
        if (whole) {
            QDir().mkpath(QFileInfo(path).absolutePath());
            QVERIFY(Write(path, damage));
        } else {
            MakeFile(path, 400);
            { // Folded into the file, then its second page overwritten.
                Peek peek(path);
                QVERIFY(peek.Exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")));
                QVERIFY(peek.Exec(QStringLiteral("PRAGMA journal_mode = DELETE")));
            }
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.size() > 3 * 4096);
            file.seek(4096);
            file.write(damage);
        }
        UnusableFileAskedAbout(outcome);
    }

    void foreignOrMissingTable_data()
    {
        QTest::addColumn<bool>("ours"); // a results file of the program, else an empty SQLite file
        QTest::addColumn<QString>("change");
        QTest::addColumn<Outcome>("outcome");
        QTest::newRow("another program's games")
            << false << QStringLiteral("CREATE TABLE games(x)") << Outcome::NotADatabase;
        QTest::newRow("stops dropped") << true << QStringLiteral("DROP TABLE stops") << Outcome::Damaged;
        QTest::newRow("totals dropped") << true << QStringLiteral("DROP TABLE totals") << Outcome::Damaged;
        QTest::newRow("another program's stops in our place")
            << true << QStringLiteral("DROP TABLE stops; CREATE TABLE stops(x)") << Outcome::Damaged;
    }

    // A file the program did not make, or one that lost a table, is asked about as a damaged one.
    void foreignOrMissingTable()
    {
        QFETCH(bool, ours);
        QFETCH(QString, change);
        QFETCH(Outcome, outcome);
        if (ours)
            MakeFile(path, 3);
        else
            QDir().mkpath(QFileInfo(path).absolutePath());
        {
            Peek peek(path);
            for (const QString &statement : change.split(QStringLiteral("; ")))
                QVERIFY(peek.Exec(statement));
        }
        UnusableFileAskedAbout(outcome);
    }

    void missingIndexOrTrigger_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("whileOpen");
        for (const bool open : {false, true})
            for (const char *name : {"stops_timed_pace", "stops_timed_day", "stops_totals"})
                QTest::addRow("%s, %s", name, open ? "while open" : "before") << QString::fromLatin1(name) << open;
    }

    // An index or the trigger of the totals gone, before the file is opened or while it is: built
    // again without a word, the totals counted again over every stop.
    void missingIndexOrTrigger()
    {
        QFETCH(QString, name);
        QFETCH(bool, whileOpen);
        MakeFile(path, 3); // Ann at 0.5 s: 300, 301, 302 ms
        const QString drop =
            (name == QLatin1String("stops_totals") ? QStringLiteral("DROP TRIGGER ") : QStringLiteral("DROP INDEX ")) +
            name;
        // A stop written by hand while the object is away: 250 ms, one the totals would miss.
        const QString stopByHand = QStringLiteral(
            "INSERT INTO stops SELECT NULL, game_id, time_ms, day, round, player, player_name, card, target, verdict,"
            " points, 250000000, anticipated, pace_ms, wrong_card, bad_suit, onset_source, opponent_level"
            " FROM stops WHERE id = 1");
        RecordsStore store;
        store.SetBatchDelay(0);
        QSignalSpy states(&store, &RecordsStore::stateChanged);
        QSignalSpy histories(&store, &RecordsStore::historyReady);
        if (whileOpen) {
            store.Open(path);
            QTRY_COMPARE(store.state(), RecordsStore::State::Ready);
        }
        {
            Peek peek(path);
            QVERIFY(peek.Exec(drop));
            QVERIFY(peek.Exec(stopByHand));
        }
        if (!whileOpen)
            store.Open(path);
        store.AddStop(Stop(store.BeginGame(Game(0)), QStringLiteral("Ann"), 500, 303));
        store.RequestHistory();
        QTRY_COMPARE(histories.count(), 1);
        const auto history = histories.at(0).at(0).value<records::THistory>();
        QCOMPARE(history.rows.size(), 1u);
        QCOMPARE(history.rows[0].stops, 5);
        QCOMPARE(history.rows[0].bestMs, 250.0);
        QCOMPARE(history.rows[0].medianMs, 301.0);
        QCOMPARE(history.daily.at(0).medianMs, 301.0);
        QCOMPARE(store.state(), RecordsStore::State::Ready);
        QCOMPARE(states.count(), 1); // ready, and nothing else
        Peek peek(path);
        QCOMPARE(peek.Value(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = '%1'").arg(name)).toInt(),
                 1);
    }

    // The file went away under the running store, or another took its place: told once, and the
    // run's records written into a new file at the path, every one of them.
    void fileGoneUnderTheStore_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("stopsThere"); // in the file at the path before this run's
        QTest::newRow("deleted, as another copy deletes the records") << QStringLiteral("delete") << 0;
        QTest::newRow("deleted by hand, its log left") << QStringLiteral("rm") << 0;
        QTest::newRow("moved") << QStringLiteral("move") << 0;
        QTest::newRow("replaced by another results file") << QStringLiteral("replace") << 2;
    }

    void fileGoneUnderTheStore()
    {
        QFETCH(QString, how);
        QFETCH(int, stopsThere);
        const auto away = [&] {
            if (how == QLatin1String("delete"))
                return ResultsFile::Remove(path).isEmpty();
            if (how == QLatin1String("rm"))
                return QFile::remove(path);
            if (how == QLatin1String("move"))
                return QFile::rename(path, path + QStringLiteral(".moved")) || QFile::remove(path);
            const QString other = scratch.filePath(QStringLiteral("other.sqlite"));
            MakeFile(other, 2);
            return ::rename(QFile::encodeName(other), QFile::encodeName(path)) == 0;
        };
        RecordsStore store;
        store.SetBatchDelay(0);
        QSignalSpy replaced(&store, &RecordsStore::replaced);
        store.Open(path);
        const auto game = store.BeginGame(Game(0));
        for (int i = 0; i < 3; ++i)
            store.AddStop(Stop(game, QStringLiteral("Ann"), 500, 300 + i));
        store.Flush();
        QCOMPARE(store.Queued(), 0);
        QVERIFY(away());
        store.AddStop(Stop(game, QStringLiteral("Ann"), 500, 303));
        store.Flush();
        QTRY_COMPARE(replaced.count(), 1);
        QCOMPARE(store.Queued(), 0);
        QCOMPARE(store.state(), RecordsStore::State::Ready);
        {
            Peek peek(path);
            QCOMPARE(peek.Value(QStringLiteral("SELECT COUNT(*) FROM stops")).toInt(), stopsThere + 4);
            QCOMPARE(peek.Value(QStringLiteral("SELECT COUNT(*) FROM games")).toInt(), stopsThere ? 2 : 1);
        }
        if (how == QLatin1String("replace"))
            return;
        // Once more: written again, not told again.
        QVERIFY(away());
        store.AddStop(Stop(game, QStringLiteral("Ann"), 500, 304));
        store.Flush();
        QCOMPARE(store.Queued(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(replaced.count(), 1);
        store.Close();
        RecordsStore::FinishClosing();
        Peek peek(path);
        QCOMPARE(peek.Value(QStringLiteral("SELECT COUNT(*) FROM stops")).toInt(), 5);
    }

    void lockHeldAtClose_data()
    {
        QTest::addColumn<bool>("programEnds");
        QTest::newRow("remembering unchecked") << false;
        QTest::newRow("the program ends") << true;
    }

    // Another program holds the write lock when the store closes: closing returns at once; the
    // records follow once the lock is free, or, when the program ends first, wait beside the file
    // and are merged into it at the next start.
    void lockHeldAtClose()
    {
        QFETCH(bool, programEnds);
        MakeFile(path, 0);
        RecordsStore store;
        store.SetBatchDelay(0);
        store.SetRetryInterval(50);
        store.Open(path);
        QTRY_COMPARE(store.state(), RecordsStore::State::Ready);
        auto other = std::make_unique<Peek>(path);
        QVERIFY(other->Exec(QStringLiteral("BEGIN EXCLUSIVE")));
        const auto game = store.BeginGame(Game(0));
        for (int i = 0; i < 3; ++i)
            store.AddStop(Stop(game, QStringLiteral("Ann"), 500, 300 + i));
        store.EndGame({game, Day1, 30, -20});
        store.Close();
        if (!programEnds) {
            QVERIFY(other->Exec(QStringLiteral("COMMIT")));
            QTRY_COMPARE(other->Value(QStringLiteral("SELECT COUNT(*) FROM stops")).toInt(), 3);
            QCOMPARE(RecordsStore::FinishClosing().pending, QStringList());
            return;
        }
        const RecordsStore::Left left = RecordsStore::FinishClosing();
        QCOMPARE(left.lost, 0);
        QCOMPARE(left.pending.size(), 1);
        QVERIFY2(QFileInfo(left.pending[0]).fileName().startsWith(QStringLiteral("results.sqlite.pending-")),
                 qPrintable(left.pending[0]));
        QCOMPARE(ResultsFile::PendingFiles(path), left.pending);
        // Written whole under its name: nothing half-written left beside it.
        QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 QStringList({QStringLiteral("results.sqlite"), QStringLiteral("results.sqlite-shm"),
                              QStringLiteral("results.sqlite-wal"), QFileInfo(left.pending[0]).fileName()}));
        QVERIFY(other->Exec(QStringLiteral("COMMIT")));
        QCOMPARE(other->Value(QStringLiteral("SELECT COUNT(*) FROM stops")).toInt(), 0);
        other.reset();

        RecordsStore next; // the next start
        next.Open(path);
        QTRY_COMPARE(next.state(), RecordsStore::State::Ready);
        next.Flush();
        QCOMPARE(ResultsFile::PendingFiles(path), QStringList());
        Peek peek(path);
        QCOMPARE(peek.Value(QStringLiteral("SELECT group_concat(reaction_ns / 1000000) FROM stops")).toString(),
                 QStringLiteral("300,301,302"));
        QCOMPARE(peek.Value(QStringLiteral("SELECT score1 || ' ' || score2 || ' ' || name1 FROM games"
                                           " WHERE id = (SELECT MAX(id) FROM games)"))
                     .toString(),
                 QStringLiteral("30 -20 Ann"));
    }

private:
    // A game and a stop Ann made, given to `store` for `file`, which it cannot write: the store
    // ends in `state`, says so once with a reason, and keeps both records queued.
    static void RecordOneItCannotWrite(RecordsStore &store, const QString &file, RecordsStore::State state)
    {
        store.SetBatchDelay(0);
        QSignalSpy states(&store, &RecordsStore::stateChanged);
        store.Open(file);
        const auto game = store.BeginGame(Game(0));
        store.AddStop(Stop(game, QStringLiteral("Ann"), 500, 300));
        store.Flush();
        QTRY_COMPARE(store.state(), state);
        QCOMPARE(states.count(), 1);
        QVERIFY(!store.detail().isEmpty());
        QCOMPARE(store.Queued(), 2);
    }

    // The file at path cannot serve: the store asks the player about it and writes nothing there.
    void UnusableFileAskedAbout(Outcome outcome)
    {
        const QByteArray before = Contents(path);
        {
            ResultsFile file;
            QCOMPARE(file.Open(path).outcome, outcome);
        }
        QCOMPARE(Contents(path), before);

        RecordsStore store;
        QSignalSpy moved(&store, &RecordsStore::movedAside);
        RecordOneItCannotWrite(store, path, RecordsStore::State::Broken);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(Contents(path), before);

        // A file of the same name from earlier the same day stays as it is.
        const QString aside = path + QStringLiteral(".broken-") + QDate::currentDate().toString(Qt::ISODate);
        QVERIFY(Write(aside, "earlier"));
        store.StartNewFile();
        QTRY_COMPARE(moved.count(), 1);
        QCOMPARE(moved.at(0).at(0).toString(), aside + QStringLiteral("-2"));
        QCOMPARE(Contents(aside + QStringLiteral("-2")), before);
        QCOMPARE(Contents(aside), QByteArray("earlier"));
        QTRY_COMPARE(store.state(), RecordsStore::State::Ready);
        store.Flush();
        QCOMPARE(store.Queued(), 0);
        store.Close();
        RecordsStore::FinishClosing(); // its thread lets go of the file
        Peek peek(path);
        QCOMPARE(peek.Value(QStringLiteral("SELECT COUNT(*) || ' ' || MIN(player_name) FROM stops")).toString(),
                 QStringLiteral("1 Ann"));
    }

private slots:

    // Another copy of the program holds the write lock: this one's records wait, in order, and
    // follow once the lock is free; the other copy's records stay as well.
    void secondCopyHoldsTheLock()
    {
        MakeFile(path, 0);
        Peek other(path);
        QVERIFY(other.Exec(QStringLiteral("BEGIN IMMEDIATE")));
        QVERIFY(other.Exec(QStringLiteral("INSERT INTO games (started_ms, players, name1, name2)"
                                          " VALUES (0, 1, 'Cy', '')")));

        RecordsStore store;
        store.SetBatchDelay(0);
        store.SetRetryInterval(50);
        QSignalSpy states(&store, &RecordsStore::stateChanged);
        store.Open(path);
        const auto game = store.BeginGame(Game(0));
        for (int i = 0; i < 3; ++i)
            store.AddStop(Stop(game, QStringLiteral("Ann"), 500, 300 + i));
        store.Flush();
        QTRY_COMPARE(store.state(), RecordsStore::State::Busy);
        QCOMPARE(store.Queued(), 4);
        store.AddStop(Stop(game, QStringLiteral("Ann"), 500, 303));

        QVERIFY(other.Exec(QStringLiteral("COMMIT")));
        QTRY_COMPARE(store.state(), RecordsStore::State::Ready);
        store.Flush();
        QCOMPARE(store.Queued(), 0);
        QCOMPARE(other.Value(QStringLiteral("SELECT group_concat(reaction_ns / 1000000) FROM stops")).toString(),
                 QStringLiteral("300,301,302,303"));
        QCOMPARE(other.Value(QStringLiteral("SELECT group_concat(name1) FROM games")).toString(),
                 QStringLiteral("Ann,Cy,Ann"));
        QCOMPARE(states.at(0).at(0).value<RecordsStore::State>(), RecordsStore::State::Ready);
        QCOMPARE(states.at(1).at(0).value<RecordsStore::State>(), RecordsStore::State::Busy);
    }

    // The disk fills up: records pause with one report and stay queued; once there is room again
    // they are all written.
    void fullDisk()
    {
        if (!ownMounts)
            QSKIP("needs a mount namespace of its own: root, outside a chroot");
        const QString folder = QFileInfo(path).absolutePath();
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(mount("tmpfs", folder.toLocal8Bit(), "tmpfs", 0, "size=256k") == 0);
        const auto unmount = qScopeGuard([&] { umount2(folder.toLocal8Bit(), MNT_DETACH); });

        RecordsStore store;
        store.SetBatchDelay(0);
        store.SetRetryInterval(50);
        QSignalSpy states(&store, &RecordsStore::stateChanged);
        store.Open(path);
        QTRY_COMPARE(store.state(), RecordsStore::State::Ready);
        const QString filler = folder + QStringLiteral("/filler");
        // All but some 16 kB of the file system taken.
        struct statvfs room{};
        QVERIFY(statvfs(folder.toLocal8Bit(), &room) == 0);
        QVERIFY(Write(filler, QByteArray(qsizetype(room.f_bavail * room.f_frsize) - 16 * 1024, 'x')));
        const auto game = store.BeginGame(Game(0));
        int handed = 0;
        for (; handed < 2000 && store.state() != RecordsStore::State::Paused; ++handed) {
            store.AddStop(Stop(game, QStringLiteral("Ann ") + QString(200, u'a'), 500, 300 + handed % 50));
            store.Flush();
            QCoreApplication::processEvents();
        }
        QCOMPARE(store.state(), RecordsStore::State::Paused);
        QVERIFY2(store.detail().contains(QStringLiteral("full")), qPrintable(store.detail()));
        for (int i = 0; i < 20; ++i, ++handed)
            store.AddStop(Stop(game, QStringLiteral("Ann"), 500, 300));
        store.Flush();
        QCoreApplication::processEvents();
        QCOMPARE(std::count_if(states.begin(), states.end(),
                               [](const QList<QVariant> &s) {
                                   return s.at(0).value<RecordsStore::State>() == RecordsStore::State::Paused;
                               }),
                 1);
        QVERIFY(store.Queued() >= 20);

        QVERIFY(QFile::remove(filler));
        QTRY_COMPARE(store.state(), RecordsStore::State::Ready);
        store.Flush();
        QCOMPARE(store.Queued(), 0);
        store.Close();
        RecordsStore::FinishClosing(); // its thread lets go of the file
        Peek peek(path);
        QCOMPARE(peek.Value(QStringLiteral("SELECT COUNT(*) FROM stops")).toInt(), handed);
    }

    // A folder that cannot be written: records pause with a report, for a new file and for one there;
    // at the end of the program they cannot be kept beside it either, and are counted as lost.
    void readOnlyFolder()
    {
        if (!ownMounts)
            QSKIP("needs a mount namespace of its own: root, outside a chroot");
        const QString data = scratch.filePath(QStringLiteral("data"));
        QVERIFY(QDir().mkpath(data));
        QVERIFY(mount("tmpfs", data.toLocal8Bit(), "tmpfs", 0, "size=1m") == 0);
        const auto unmount = qScopeGuard([&] { umount2(data.toLocal8Bit(), MNT_DETACH); });
        const QString existing = data + QStringLiteral("/zelto/results.sqlite");
        MakeFile(existing, 3);
        QVERIFY(mount(nullptr, data.toLocal8Bit(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0);
        const QByteArray before = Contents(existing);

        for (const QString &file : {existing, data + QStringLiteral("/elsewhere/results.sqlite")}) {
            RecordsStore store;
            RecordOneItCannotWrite(store, file, RecordsStore::State::Paused);
            if (QTest::currentTestFailed())
                return;
            store.Close();
            const RecordsStore::Left left = RecordsStore::FinishClosing();
            QCOMPARE(left.lost, 1);
            QVERIFY(left.pending.isEmpty());
            QVERIFY(!left.detail.isEmpty());
        }
        QCOMPARE(Contents(existing), before);
        QVERIFY(!QFileInfo::exists(data + QStringLiteral("/elsewhere")));
    }

    // A writer killed in the middle of a transaction leaves the file whole, with every batch it
    // committed and nothing of the one it was writing.
    void killedWriter()
    {
        QProcess writer;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ZELTO_RECORDS_WRITER"), path);
        writer.setProcessEnvironment(environment);
        writer.start(self, {});
        QVERIFY2(writer.waitForStarted(), qPrintable(writer.errorString()));
        QByteArray said;
        while (!said.contains("mid") && writer.waitForReadyRead(20000))
            said += writer.readAllStandardOutput();
        QVERIFY2(said.contains("mid"), writer.readAllStandardError().constData());
        QVERIFY(QFileInfo(path + QStringLiteral("-wal")).size() > 0);
        writer.kill();
        QVERIFY(writer.waitForFinished());

        ResultsFile file;
        const ResultsFile::Result opened = file.Open(path);
        QVERIFY2(opened, qPrintable(opened.detail));
        QCOMPARE(file.History().rows.at(0).stops, 10);
        QVERIFY(file.Write({Game(2), Stop(2, QStringLiteral("Ann"), 500, 299)}));
        QCOMPARE(file.History().rows.at(0).bestMs, 299.0);
    }

    void historyCsv_data()
    {
        QTest::addColumn<QString>("player");
        QTest::addColumn<QByteArray>("field");
        QTest::newRow("plain") << QStringLiteral("Ann") << QByteArray("Ann");
        QTest::newRow("formula") << QStringLiteral("=HYPERLINK(\"http://x.example/?a\",\"click\")")
                                 << QByteArray("\"'=HYPERLINK(\"\"http://x.example/?a\"\",\"\"click\"\")\"");
        QTest::newRow("plus") << QStringLiteral("+1") << QByteArray("'+1");
        QTest::newRow("minus") << QStringLiteral("-Ann") << QByteArray("'-Ann");
        QTest::newRow("at") << QStringLiteral("@SUM(A1)") << QByteArray("'@SUM(A1)");
        QTest::newRow("tab") << QStringLiteral("\tAnn") << QByteArray("'\tAnn");
        QTest::newRow("comma") << QStringLiteral("Ann, Bob") << QByteArray("\"Ann, Bob\"");
        QTest::newRow("outer space") << QStringLiteral(" Ann") << QByteArray("\" Ann\"");
        QTest::newRow("not Latin") << QStringLiteral("Zoë 🂡") << QByteArray("Zo\xc3\xab \xf0\x9f\x82\xa1");
    }

    // The history's export: numbers plain, texts that a spreadsheet would run made inert.
    void historyCsv()
    {
        QFETCH(QString, player);
        QFETCH(QByteArray, field);
        records::THistory history;
        history.rows.push_back({player, 250, 3, 40, 289.3, 312.44, QDateTime(QDate(2026, 12, 24), QTime(21, 5))});
        history.rows.push_back({QStringLiteral("Bob"), 2000, 1, 1, std::nullopt, std::nullopt, Day1});
        QCOMPARE(records::HistoryCsv(history), "Player,Pace (s),Games,Stops,Best (ms),Median (ms),Last played\r\n" +
                                                   field +
                                                   ",0.25,3,40,289.3,312.4,2026-12-24 21:05\r\n"
                                                   "Bob,2.00,1,1,,,2026-12-01 20:00\r\n");
    }

    // Bests come from the file and from the run; a stop says whether it beat the one before.
    void personalBest()
    {
        MakeFile(path, 3); // Ann's best at 0.5 s: 300 ms
        RecordsStore store;
        store.Open(path);
        QTRY_COMPARE(store.BestNs(QStringLiteral("Ann"), 500), std::optional<std::int64_t>(300'000'000));
        const auto game = store.BeginGame(Game(0));
        QVERIFY(!store.AddStop(Stop(game, QStringLiteral("Ann"), 500, 305)));
        QVERIFY(!store.AddStop(Stop(game, QStringLiteral("Ann"), 500, 50)));   // anticipated
        QVERIFY(!store.AddStop(Stop(game, QStringLiteral("Ann"), 250, 200)));  // a pace of its own, first
        QVERIFY(store.AddStop(Stop(game, QStringLiteral("Ann"), 500, 289.3))); // beats 300
        QVERIFY(!store.AddStop(Stop(game, QStringLiteral("Ann"), 500, 289.3)));
        QVERIFY(store.AddStop(Stop(game, QStringLiteral("Ann"), 250, 199)));
        QVERIFY(!store.AddStop(Stop(game, QStringLiteral("Ann"), 500, 100, QStringLiteral("wrong"))));
        QCOMPARE(store.BestNs(QStringLiteral("Ann"), 500), std::optional<std::int64_t>(289'300'000));
    }

private:
    QTemporaryDir scratch;
    QString path;
};

int main(int argc, char *argv[])
{
    if (const QByteArray writer = qgetenv("ZELTO_RECORDS_WRITER"); !writer.isEmpty()) {
        QCoreApplication app(argc, argv);
        return RunWriter(QString::fromLocal8Bit(writer));
    }
    // Before any thread starts, so that the records' thread sees the test's mounts too; the
    // mounts stay in this process and go with it.
    char *program = realpath(argv[0], nullptr);
    self = QString::fromLocal8Bit(program ? program : argv[0]);
    free(program);
    // In a chroot the root is no mount to make private: no namespace there.
    ownMounts = geteuid() == 0 && !Chrooted() && unshare(CLONE_NEWNS) == 0 &&
                mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    QCoreApplication app(argc, argv);
    TestRecords test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_records.moc"
