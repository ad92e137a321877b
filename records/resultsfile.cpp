// SPDX-License-Identifier: GPL-3.0-or-later
#include "resultsfile.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QVariant>

namespace records {

namespace {
// SQLite's primary result codes that the program answers differently.
enum : int { Busy = 5, Locked = 6, ReadOnlyCode = 8, Corrupt = 11, Full = 13, CantOpen = 14, NotADb = 26 };

QAtomicInt connections;

// The schema, one step per version: step i brings a file of version i to version i + 1.
// Version 1: the games and their stops. Version 2: how each card's onset was known and the
// opponent's level, and the indexes of the history.
const char *const Steps[] = {
    "CREATE TABLE games ("
    " id INTEGER PRIMARY KEY,"
    " started_ms INTEGER NOT NULL,"
    " ended_ms INTEGER,"
    " players INTEGER NOT NULL,"
    " name1 TEXT NOT NULL,"
    " name2 TEXT NOT NULL,"
    " score1 INTEGER NOT NULL DEFAULT 0,"
    " score2 INTEGER NOT NULL DEFAULT 0);"
    "CREATE TABLE stops ("
    " id INTEGER PRIMARY KEY,"
    " game_id INTEGER NOT NULL REFERENCES games(id),"
    " time_ms INTEGER NOT NULL,"
    " day TEXT NOT NULL,"
    " round INTEGER NOT NULL,"
    " player INTEGER NOT NULL,"
    " player_name TEXT NOT NULL,"
    " card TEXT NOT NULL,"
    " target TEXT NOT NULL,"
    " verdict TEXT NOT NULL,"
    " points INTEGER NOT NULL,"
    " reaction_ns INTEGER,"
    " anticipated INTEGER NOT NULL,"
    " pace_ms INTEGER NOT NULL,"
    " wrong_card TEXT NOT NULL,"
    " bad_suit TEXT NOT NULL);",

    "ALTER TABLE games ADD COLUMN opponent_level TEXT NOT NULL DEFAULT 'person';"
    "ALTER TABLE stops ADD COLUMN onset_source TEXT NOT NULL DEFAULT 'paint';"
    "ALTER TABLE stops ADD COLUMN opponent_level TEXT NOT NULL DEFAULT 'person';"
    "CREATE INDEX stops_player_pace ON stops(player_name, pace_ms);"
    "CREATE INDEX stops_timed_pace ON stops(player_name, pace_ms, reaction_ns)"
    " WHERE verdict = 'correct' AND anticipated = 0 AND reaction_ns IS NOT NULL;"
    "CREATE INDEX stops_timed_day ON stops(player_name, day, reaction_ns)"
    " WHERE verdict = 'correct' AND anticipated = 0 AND reaction_ns IS NOT NULL;",
};
static_assert(std::size(Steps) == ResultsFile::SchemaVersion);

// The stops the times are taken over.
constexpr const char *Timed = "verdict = 'correct' AND anticipated = 0 AND reaction_ns IS NOT NULL";

// The median of each group as the mean of its middle one or two, from the ordered index.
QString MedianQuery(const char *group)
{
    return QStringLiteral("SELECT player_name, %1, AVG(reaction_ns) FROM ("
                          " SELECT player_name, %1, reaction_ns,"
                          " ROW_NUMBER() OVER (PARTITION BY player_name, %1 ORDER BY reaction_ns) AS r,"
                          " COUNT(*) OVER (PARTITION BY player_name, %1) AS n"
                          " FROM stops WHERE %2)"
                          " WHERE r IN ((n + 1) / 2, (n + 2) / 2) GROUP BY player_name, %1")
        .arg(QLatin1String(group), QLatin1String(Timed));
}

QVariant Nullable(const std::optional<std::int64_t> &value)
{
    return value ? QVariant::fromValue<qint64>(*value) : QVariant();
}
} // namespace

ResultsFile::ResultsFile(int busyTimeoutMs)
    : connection(QStringLiteral("zelto-results-%1").arg(connections.fetchAndAddRelaxed(1))),
      busyTimeoutMs(busyTimeoutMs)
{
}

ResultsFile::~ResultsFile()
{
    Close();
}

void ResultsFile::Close()
{
    insertGame = QSqlQuery();
    insertStop = QSqlQuery();
    updateGame = QSqlQuery();
    gameRows.clear();
    if (db.isValid()) {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connection);
    }
}

ResultsFile::Result ResultsFile::Fail(const QSqlError &error)
{
    const int code = error.nativeErrorCode().toInt() & 0xff;
    const QString detail = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    switch (code) {
    case Busy:
    case Locked:
        return {Outcome::Busy, detail};
    case Full:
        return {Outcome::Full, detail};
    case ReadOnlyCode:
    case CantOpen:
        return {Outcome::ReadOnly, detail};
    case NotADb:
        return {Outcome::NotADatabase, detail};
    case Corrupt:
        return {Outcome::Damaged, detail};
    default:
        return {Outcome::Failed, detail};
    }
}

ResultsFile::Result ResultsFile::Exec(const QString &statement)
{
    QSqlQuery query(db);
    if (!query.exec(statement))
        return Fail(query.lastError());
    return {};
}

ResultsFile::Result ResultsFile::Open(const QString &path)
{
    Close();
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return {Outcome::ReadOnly, QStringLiteral("cannot create the folder %1").arg(folder)};

    db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs));
    const auto failed = [this](Result result) {
        Close();
        return result;
    };
    if (!db.open())
        return failed(Fail(db.lastError()));

    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return failed(Fail(query.lastError()));
    version = query.value(0).toInt();
    if (!query.exec(QStringLiteral("PRAGMA quick_check")))
        return failed(Fail(query.lastError()));
    QStringList problems;
    while (query.next())
        problems.append(query.value(0).toString());
    if (problems != QStringList{QStringLiteral("ok")})
        return failed({Outcome::Damaged, problems.join(QStringLiteral("; "))});
    if (version > SchemaVersion)
        return failed({Outcome::Newer, QStringLiteral("schema version %1, this program knows %2")
                                           .arg(version)
                                           .arg(SchemaVersion)});

    if (!query.exec(QStringLiteral("PRAGMA journal_mode = WAL")) || !query.next())
        return failed(Fail(query.lastError()));
    if (query.value(0).toString() != QLatin1String("wal"))
        return failed({Outcome::ReadOnly, QStringLiteral("the journal stays %1").arg(query.value(0).toString())});
    query.finish();
    // In write-ahead mode NORMAL keeps every committed transaction through a crash of the program.
    for (const char *pragma : {"PRAGMA synchronous = NORMAL", "PRAGMA foreign_keys = ON"})
        if (Result r = Exec(QLatin1String(pragma)); !r)
            return failed(r);
    if (version < SchemaVersion)
        if (Result r = Migrate(version); !r)
            return failed(r);
    if (Result r = Prepare(); !r)
        return failed(r);
    return {};
}

ResultsFile::Result ResultsFile::Migrate(int from)
{
    if (Result r = Exec(QStringLiteral("BEGIN IMMEDIATE")); !r)
        return r;
    // Another copy of the program may have migrated the file meanwhile.
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next()) {
        const Result r = Fail(query.lastError());
        Exec(QStringLiteral("ROLLBACK"));
        return r;
    }
    from = query.value(0).toInt();
    query.finish();
    for (int step = from; step < SchemaVersion; ++step)
        for (const QString &statement : QString::fromLatin1(Steps[step]).split(u';', Qt::SkipEmptyParts))
            if (Result r = Exec(statement); !r) {
                Exec(QStringLiteral("ROLLBACK"));
                return r;
            }
    // A pragma takes no bound value; the number is the program's own constant.
    if (Result r = Exec(QStringLiteral("PRAGMA user_version = %1").arg(SchemaVersion)); !r) {
        Exec(QStringLiteral("ROLLBACK"));
        return r;
    }
    if (Result r = Exec(QStringLiteral("COMMIT")); !r) {
        Exec(QStringLiteral("ROLLBACK"));
        return r;
    }
    version = SchemaVersion;
    return {};
}

ResultsFile::Result ResultsFile::Prepare()
{
    insertGame = QSqlQuery(db);
    insertStop = QSqlQuery(db);
    updateGame = QSqlQuery(db);
    const std::pair<QSqlQuery *, const char *> statements[] = {
        {&insertGame, "INSERT INTO games (started_ms, players, name1, name2, opponent_level)"
                      " VALUES (?, ?, ?, ?, ?)"},
        {&insertStop, "INSERT INTO stops (game_id, time_ms, day, round, player, player_name, card, target,"
                      " verdict, points, reaction_ns, anticipated, pace_ms, wrong_card, bad_suit,"
                      " onset_source, opponent_level) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"},
        {&updateGame, "UPDATE games SET ended_ms = ?, score1 = ?, score2 = ? WHERE id = ?"},
    };
    for (const auto &[query, text] : statements)
        if (!query->prepare(QLatin1String(text)))
            return Fail(query->lastError());
    return {};
}

std::optional<std::int64_t> ResultsFile::GameRow(TGameKey key, std::map<TGameKey, std::int64_t> &added)
{
    if (const auto it = added.find(key); it != added.end())
        return it->second;
    if (const auto it = gameRows.find(key); it != gameRows.end())
        return it->second;
    // A game begun before this file was opened (a new file after a broken one): begun here again.
    const auto begun = games.find(key);
    if (begun == games.end())
        return std::nullopt;
    const TGameBegun &g = begun->second;
    insertGame.addBindValue(g.started.toMSecsSinceEpoch());
    insertGame.addBindValue(g.players);
    insertGame.addBindValue(g.name1);
    insertGame.addBindValue(g.name2);
    insertGame.addBindValue(g.opponentLevel);
    if (!insertGame.exec())
        return std::nullopt;
    const std::int64_t row = insertGame.lastInsertId().toLongLong();
    added[key] = row;
    return row;
}

ResultsFile::Result ResultsFile::Write(const std::vector<TRecord> &batch,
                                       const std::function<void(std::size_t)> &afterRecord)
{
    if (!IsOpen())
        return {Outcome::Failed, QStringLiteral("the file is not open")};
    for (const TRecord &record : batch)
        if (const auto *begun = std::get_if<TGameBegun>(&record))
            games[begun->key] = *begun;
    if (Result r = Exec(QStringLiteral("BEGIN IMMEDIATE")); !r)
        return r;
    std::map<TGameKey, std::int64_t> added;
    const auto failed = [this](const QSqlError &error) {
        const Result r = Fail(error);
        Exec(QStringLiteral("ROLLBACK"));
        return r;
    };
    const auto noGame = [this] {
        const QSqlError error = insertGame.lastError();
        Exec(QStringLiteral("ROLLBACK"));
        if (error.isValid())
            return Fail(error);
        return Result{Outcome::Failed, QStringLiteral("a stop of an unknown game")};
    };
    for (std::size_t i = 0; i < batch.size(); ++i) {
        const TRecord &record = batch[i];
        if (const auto *begun = std::get_if<TGameBegun>(&record)) {
            if (!GameRow(begun->key, added))
                return noGame();
        } else if (const auto *stop = std::get_if<TStopRecord>(&record)) {
            const auto game = GameRow(stop->game, added);
            if (!game)
                return noGame();
            const QVariant values[] = {
                QVariant::fromValue<qint64>(*game),
                stop->time.toMSecsSinceEpoch(),
                stop->time.toLocalTime().date().toString(Qt::ISODate),
                stop->round,
                stop->player,
                stop->playerName,
                stop->card,
                stop->target,
                stop->verdict,
                stop->points,
                Nullable(stop->reactionNs),
                stop->anticipated ? 1 : 0,
                stop->paceMs,
                stop->wrongCard,
                stop->badSuit,
                stop->onsetSource,
                stop->opponentLevel,
            };
            for (const QVariant &value : values)
                insertStop.addBindValue(value);
            if (!insertStop.exec())
                return failed(insertStop.lastError());
            updateGame.addBindValue(stop->time.toMSecsSinceEpoch());
            updateGame.addBindValue(QVariant::fromValue<qint64>(stop->score1));
            updateGame.addBindValue(QVariant::fromValue<qint64>(stop->score2));
            updateGame.addBindValue(QVariant::fromValue<qint64>(*game));
            if (!updateGame.exec())
                return failed(updateGame.lastError());
        } else if (const auto *ended = std::get_if<TGameEnded>(&record)) {
            const auto game = GameRow(ended->key, added);
            if (!game)
                return noGame();
            updateGame.addBindValue(ended->ended.toMSecsSinceEpoch());
            updateGame.addBindValue(QVariant::fromValue<qint64>(ended->score1));
            updateGame.addBindValue(QVariant::fromValue<qint64>(ended->score2));
            updateGame.addBindValue(QVariant::fromValue<qint64>(*game));
            if (!updateGame.exec())
                return failed(updateGame.lastError());
        }
        if (afterRecord)
            afterRecord(i);
    }
    QSqlQuery commit(db);
    if (!commit.exec(QStringLiteral("COMMIT")))
        return failed(commit.lastError());
    gameRows.merge(added);
    for (const TRecord &record : batch)
        if (const auto *ended = std::get_if<TGameEnded>(&record))
            games.erase(ended->key);
    return {};
}

THistory ResultsFile::History(Result *result)
{
    THistory history;
    const auto fail = [&](const QSqlQuery &query) {
        if (result)
            *result = Fail(query.lastError());
        return THistory{};
    };
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT player_name, pace_ms, COUNT(DISTINCT game_id), COUNT(*),"
                                   " MIN(CASE WHEN %1 THEN reaction_ns END), MAX(time_ms)"
                                   " FROM stops GROUP BY player_name, pace_ms ORDER BY player_name, pace_ms")
                        .arg(QLatin1String(Timed))))
        return fail(query);
    while (query.next()) {
        THistoryRow row;
        row.player = query.value(0).toString();
        row.paceMs = query.value(1).toInt();
        row.games = query.value(2).toInt();
        row.stops = query.value(3).toInt();
        if (!query.value(4).isNull())
            row.bestMs = query.value(4).toDouble() / 1e6;
        row.lastPlayed = QDateTime::fromMSecsSinceEpoch(query.value(5).toLongLong());
        history.rows.push_back(row);
    }
    if (!query.exec(MedianQuery("pace_ms")))
        return fail(query);
    std::size_t at = 0;
    while (query.next()) {
        const QString player = query.value(0).toString();
        const int pace = query.value(1).toInt();
        // Both in the same order: player, then pace.
        while (at < history.rows.size() && (history.rows[at].player != player || history.rows[at].paceMs != pace))
            ++at;
        if (at < history.rows.size())
            history.rows[at].medianMs = query.value(2).toDouble() / 1e6;
    }
    if (!query.exec(MedianQuery("day") + QStringLiteral(" ORDER BY player_name, day")))
        return fail(query);
    while (query.next())
        history.daily.push_back({query.value(0).toString(), QDate::fromString(query.value(1).toString(), Qt::ISODate),
                                 query.value(2).toDouble() / 1e6});
    if (result)
        *result = {};
    return history;
}

std::map<std::pair<QString, int>, std::int64_t> ResultsFile::Bests(Result *result)
{
    std::map<std::pair<QString, int>, std::int64_t> bests;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT player_name, pace_ms, MIN(reaction_ns) FROM stops WHERE %1"
                                   " GROUP BY player_name, pace_ms")
                        .arg(QLatin1String(Timed)))) {
        if (result)
            *result = Fail(query.lastError());
        return bests;
    }
    while (query.next())
        bests[{query.value(0).toString(), query.value(1).toInt()}] = query.value(2).toLongLong();
    if (result)
        *result = {};
    return bests;
}

QString ResultsFile::MoveAside(const QString &path, QDate date, QString *failure)
{
    const QString base = path + QStringLiteral(".broken-") + date.toString(Qt::ISODate);
    QString aside = base;
    for (int n = 2; QFileInfo::exists(aside) || QFileInfo::exists(aside + QStringLiteral("-wal")); ++n)
        aside = base + QStringLiteral("-%1").arg(n);
    // QFile::rename never replaces an existing file.
    QFile file(path);
    if (!file.rename(aside)) {
        if (failure)
            *failure = file.errorString();
        return {};
    }
    // The log belongs to the file: kept beside it under its name. The shared-memory index is rebuilt.
    QFile wal(path + QStringLiteral("-wal"));
    if (wal.exists() && !wal.rename(aside + QStringLiteral("-wal")) && failure)
        *failure = wal.errorString();
    QFile::remove(path + QStringLiteral("-shm"));
    return aside;
}

QString ResultsFile::Remove(const QString &path)
{
    for (const QString &name : {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm")}) {
        QFile file(name);
        if (file.exists() && !file.remove())
            return QStringLiteral("%1: %2").arg(name, file.errorString());
    }
    return {};
}

} // namespace records
