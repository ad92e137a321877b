// SPDX-License-Identifier: GPL-3.0-or-later
#include "resultsfile.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSqlError>
#include <QVariant>
#include <sys/stat.h>

namespace records {

namespace {
// SQLite's primary result codes that the program answers differently.
enum : int { Busy = 5, Locked = 6, ReadOnlyCode = 8, Corrupt = 11, Full = 13, CantOpen = 14, NotADb = 26 };

// Numbers the Qt connections of this process. Qt registers connections by name, so two ResultsFile
// objects sharing a name would take over each other's connection. The counter is atomic because
// objects may be made on different threads; relaxed order is enough, as nothing but the number
// itself must be unique.
QAtomicInt connections;

// The schema, one step per version: step i brings a file of version i to version i + 1.
// Version 1: the games and their stops. Version 2: how each card's onset was known and the
// opponent's level; the history's totals, kept up to date by the file itself, and its indexes.
#define ZELTO_TIMED(row) row "verdict = 'correct' AND " row "anticipated = 0 AND " row "reaction_ns IS NOT NULL"
// The timed stops in order of their times, for the medians.
constexpr const char *IndexPace =
    "CREATE INDEX stops_timed_pace ON stops(player_name, pace_ms, reaction_ns) WHERE " ZELTO_TIMED("");
// With player and day fixed, the entries come out sorted by reaction_ns, so a median is found by
// skipping to the middle without a sort. The index is partial: a query must repeat the same timed
// condition in its WHERE clause, or SQLite cannot use it.
constexpr const char *IndexDay =
    "CREATE INDEX stops_timed_day ON stops(player_name, day, reaction_ns) WHERE " ZELTO_TIMED("");
// The history's totals from the stops.
const char *const FillTotals[] = {
    "INSERT INTO totals SELECT player_name, pace_ms, COUNT(*), COUNT(CASE WHEN " ZELTO_TIMED(
        "") " THEN 1 END),"
            " MIN(CASE WHEN " ZELTO_TIMED("") " THEN reaction_ns END), MAX(time_ms) FROM stops GROUP BY 1, 2",
    "INSERT INTO plays SELECT DISTINCT player_name, pace_ms, game_id FROM stops",
    "INSERT INTO days SELECT player_name, day, COUNT(*) FROM stops WHERE " ZELTO_TIMED("") " GROUP BY 1, 2",
};
// Keeps the totals up to date stop by stop.
constexpr const char *TriggerTotals =
    "CREATE TRIGGER stops_totals AFTER INSERT ON stops BEGIN"
    " INSERT INTO totals VALUES (NEW.player_name, NEW.pace_ms, 1, (" ZELTO_TIMED(
        "NEW.") "),"
                "  CASE WHEN " ZELTO_TIMED(
                    "NEW.") " THEN NEW.reaction_ns END, NEW.time_ms)"
                            "  ON CONFLICT DO UPDATE SET stops = stops + 1, timed = timed + excluded.timed,"
                            "  best_ns = min(coalesce(best_ns, excluded.best_ns), coalesce(excluded.best_ns, best_ns)),"
                            "  last_ms = max(last_ms, excluded.last_ms);"
                            " INSERT OR IGNORE INTO plays VALUES (NEW.player_name, NEW.pace_ms, NEW.game_id);"
                            " INSERT INTO days SELECT NEW.player_name, NEW.day, 1 WHERE " ZELTO_TIMED(
                                "NEW.") "  ON CONFLICT DO UPDATE SET timed = timed + 1;"
                                        " END";
#undef ZELTO_TIMED

// The tables of each schema version.
const std::vector<std::vector<const char *>> TablesOf = {
    {},
    {"games", "stops"},
    {"games", "stops", "totals", "plays", "days"},
};
// What the current schema derives from its tables: rebuilt when missing.
struct DerivedPart {
    // Type and name as sqlite_master spells them; Repair looks a part up by the two joined with a
    // space, such as "index stops_timed_day". A part of type "trigger" also makes Repair count the
    // totals again.
    const char *type;
    const char *name;
    const char *create;
};
// The names here must equal those inside the CREATE statements. If they differed, Repair would
// find the part missing again at the next check and fail on creating what exists.
constexpr DerivedPart Derived[] = {
    {"index", "stops_timed_pace", IndexPace},
    {"index", "stops_timed_day", IndexDay},
    {"trigger", "stops_totals", TriggerTotals},
};

// A file that has passed a step does not run it again, so a change to the schema needs a further
// step, a matching entry in TablesOf and a higher SchemaVersion. In the second step the totals are
// filled from the existing stops, and the trigger then counts the ones inserted later.
const std::vector<std::vector<const char *>> Steps = {
    {
        "CREATE TABLE games ("
        " id INTEGER PRIMARY KEY,"
        " started_ms INTEGER NOT NULL,"
        " ended_ms INTEGER,"
        " players INTEGER NOT NULL,"
        " name1 TEXT NOT NULL,"
        " name2 TEXT NOT NULL,"
        " score1 INTEGER NOT NULL DEFAULT 0,"
        " score2 INTEGER NOT NULL DEFAULT 0)",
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
        " bad_suit TEXT NOT NULL)",
    },
    {
        "ALTER TABLE games ADD COLUMN opponent_level TEXT NOT NULL DEFAULT 'person'",
        "ALTER TABLE stops ADD COLUMN onset_source TEXT NOT NULL DEFAULT 'paint'",
        "ALTER TABLE stops ADD COLUMN opponent_level TEXT NOT NULL DEFAULT 'person'",
        IndexPace,
        IndexDay,
        // Per player name and pace: stops, timed stops, the best time, the last stop; the games
        // played; and per player and day the timed stops.
        "CREATE TABLE totals (player_name TEXT NOT NULL, pace_ms INTEGER NOT NULL, stops INTEGER NOT NULL,"
        " timed INTEGER NOT NULL, best_ns INTEGER, last_ms INTEGER NOT NULL, PRIMARY KEY (player_name, pace_ms))"
        " WITHOUT ROWID",
        "CREATE TABLE plays (player_name TEXT NOT NULL, pace_ms INTEGER NOT NULL, game_id INTEGER NOT NULL,"
        " PRIMARY KEY (player_name, pace_ms, game_id)) WITHOUT ROWID",
        "CREATE TABLE days (player_name TEXT NOT NULL, day TEXT NOT NULL, timed INTEGER NOT NULL,"
        " PRIMARY KEY (player_name, day)) WITHOUT ROWID",
        FillTotals[0],
        FillTotals[1],
        FillTotals[2],
        TriggerTotals,
    },
};

// Texts are never NULL in the file: a null QString is bound as an empty text.
QVariant Text(const QString &text)
{
    return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
}

// A statement of the program's own schema that fails for no reason of the disk or a lock: the
// tables are not what they should be.
ResultsFile::Result SchemaFault(ResultsFile::Result result)
{
    // Other outcomes pass through unchanged, so a lock or a full disk met during a schema
    // statement is not mistaken for damage.
    if (result.outcome == ResultsFile::Outcome::Failed)
        result.outcome = ResultsFile::Outcome::Damaged;
    return result;
}

// A file's device and inode; none when there is no file at the path.
std::optional<std::pair<std::uint64_t, std::uint64_t>> Identity(const QString &path)
{
    // The pair tells whether a path still leads to the same file even when the name is unchanged.
    // stat follows symbolic links, so a link is judged by its target, and any failure of stat
    // counts as no file.
    struct stat now{};
    if (::stat(QFile::encodeName(path).constData(), &now) != 0)
        return std::nullopt;
    return std::pair<std::uint64_t, std::uint64_t>(now.st_dev, now.st_ino);
}

// An invalid QVariant is bound as SQL NULL. A stop without a reaction time therefore stays out of
// the timed indexes, the best times and the medians, where a 0 would count as the fastest time of
// all.
QVariant Nullable(const std::optional<std::int64_t> &value)
{
    return value ? QVariant::fromValue<qint64>(*value) : QVariant();
}
} // namespace

// Nothing is opened here. fetchAndAddRelaxed returns the value before the addition, so the first
// object is named zelto-results-0 and the next zelto-results-1.
ResultsFile::ResultsFile(int busyTimeoutMs)
    : connection(QStringLiteral("zelto-results-%1").arg(connections.fetchAndAddRelaxed(1))),
      busyTimeoutMs(busyTimeoutMs)
{}

ResultsFile::~ResultsFile()
{
    Close();
}

// Can be called again on a closed object, as the destructor and Open do. It leaves path and the
// known games in place: CloseReplaced still needs the path, and GameRow needs the games to begin
// them again in the next file.
void ResultsFile::Close()
{
    // The prepared statements go first, because they hold on to the connection; Qt complains and
    // leaves them unusable when a connection is removed under live queries.
    insertGame = QSqlQuery();
    insertStop = QSqlQuery();
    updateGame = QSqlQuery();
    // Row ids belong to the file being closed. Kept for the next one, they would attach stops to
    // the wrong games or to none.
    gameRows.clear();
    if (db.isValid()) {
        db.close();
        // Drops this object's own handle before removeDatabase, which expects that nobody uses the
        // connection any more.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connection);
    }
}

// Turns SQLite's error into the outcomes the callers act on. Codes without an answer of their own
// end as Failed, which SchemaFault may later turn into Damaged.
ResultsFile::Result ResultsFile::Fail(const QSqlError &error)
{
    // The low byte of an extended code is its primary code: 261 (busy during recovery) is 256 + 5,
    // and 261 & 0xff gives 5, Busy. A missing or non-numeric code becomes 0 and falls to the
    // default.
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

// For statements whose rows do not matter. The query ends with the call, so no open statement is
// left to stand in the way of a later COMMIT or DETACH.
ResultsFile::Result ResultsFile::Exec(const QString &statement)
{
    QSqlQuery query(db);
    if (!query.exec(statement))
        return Fail(query.lastError());
    return {};
}

// The steps go from reading to writing: whatever makes the file foreign, damaged or newer is found
// before the first statement that changes it. On a failure the connection is closed again and the
// path and identities are not updated; on success the file has the current schema and the
// statements are prepared.
ResultsFile::Result ResultsFile::Open(const QString &path)
{
    Close();
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return {Outcome::ReadOnly, QStringLiteral("cannot create the folder %1").arg(folder)};

    db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(path);
    // The timeout has to be set before open() to cover the first statements too; SQLite then waits
    // that long for another program's lock before it reports Busy.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs));
    const auto failed = [this](Result result) {
        Close();
        return result;
    };
    if (!db.open())
        return failed(Fail(db.lastError()));

    QSqlQuery query(db);
    // SQLite opens lazily, so a file that is no database may pass open() and show itself at this
    // first read. A new or empty file answers 0, the version from which Migrate builds the whole
    // schema.
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return failed(Fail(query.lastError()));
    version = query.value(0).toInt();
    if (!query.exec(QStringLiteral("PRAGMA quick_check")))
        return failed(Fail(query.lastError()));
    // quick_check answers with the single row "ok" for a sound file and otherwise with a row per
    // problem, so the list is compared as a whole and joined into the detail.
    QStringList problems;
    while (query.next())
        problems.append(query.value(0).toString());
    if (problems != QStringList{QStringLiteral("ok")})
        return failed({Outcome::Damaged, problems.join(QStringLiteral("; "))});
    // Must come before CheckTables, which uses the version as an index into TablesOf, and before
    // the switch of the journal mode, which would write to a file this program does not
    // understand.
    if (version > SchemaVersion)
        return failed({Outcome::Newer,
                       QStringLiteral("schema version %1, this program knows %2").arg(version).arg(SchemaVersion)});

    if (Result r = CheckTables(); !r)
        return failed(r);
    if (!query.exec(QStringLiteral("PRAGMA journal_mode = WAL")) || !query.next())
        return failed(Fail(query.lastError()));
    if (query.value(0).toString() != QLatin1String("wal"))
        return failed({Outcome::ReadOnly, QStringLiteral("the journal stays %1").arg(query.value(0).toString())});
    query.finish();
    // In write-ahead mode NORMAL keeps every committed transaction through a crash of the program.
    for (const char *pragma : {"PRAGMA synchronous = NORMAL", "PRAGMA foreign_keys = ON"})
        if (Result r = Exec(QLatin1String(pragma)); !r)
            return failed(r);
    // Migrate, Repair and Prepare depend on this order: the derived parts need their tables, and
    // the statements are compiled against the finished schema.
    if (version < SchemaVersion)
        if (Result r = Migrate(version); !r)
            return failed(SchemaFault(r));
    if (Result r = Repair(); !r)
        return failed(SchemaFault(r));
    if (Result r = Prepare(); !r)
        return failed(SchemaFault(r));
    // Taken once the file surely exists, since SQLite may have just created it. A missing file or
    // log leaves a pair of zeros, which CloseReplaced takes as "no log known".
    identity = Identity(path).value_or(decltype(identity)());
    logIdentity = Identity(path + QStringLiteral("-wal")).value_or(decltype(logIdentity)());
    this->path = path;
    return {};
}

// False when nothing is open, when the path has no file (an empty optional equals no pair), and
// when another file has taken the name. Asked before a write, it shows whether the records would
// go to a file that the path no longer names.
bool ResultsFile::StillAtPath() const
{
    return IsOpen() && Identity(path) == identity;
}

// For a file that went away or was replaced under the connection. Its log may stay behind under
// the old name, and SQLite would look at it when a new database is opened at the path, so it is
// removed here first.
void ResultsFile::CloseReplaced()
{
    Close();
    const QString log = path + QStringLiteral("-wal");
    // The log is removed just when it is the one last seen with our file. A log with another
    // identity may belong to the file that took the place, and removing it would lose that file's
    // latest transactions.
    if (logIdentity != decltype(logIdentity)() && Identity(log) == logIdentity) {
        QFile::remove(log);
        QFile::remove(path + QStringLiteral("-shm"));
    }
    logIdentity = {};
}

// Changes the wait on the open connection. A negative value is raised to 0, with which SQLite
// reports a lock at once.
ResultsFile::Result ResultsFile::SetBusyTimeout(int ms)
{
    // A pragma takes no bound value; the number is the program's own.
    return Exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(std::max(ms, 0)));
}

// SQLite raises this counter whenever the schema changes, through whichever connection, so
// comparing one number replaces a look at all tables and indexes. On failure the reason goes to
// *result, which must not be null.
std::optional<std::int64_t> ResultsFile::SchemaCookie(Result *result)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA schema_version")) || !query.next()) {
        *result = Fail(query.lastError());
        return std::nullopt;
    }
    return query.value(0).toLongLong();
}

// Compares table names, not columns; a table with wrong columns shows up when the statements are
// prepared. Tables beyond the expected ones are tolerated from version 1 on, but in a file of
// version 0 they mean that it is someone else's.
ResultsFile::Result ResultsFile::CheckTables()
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
        return Fail(query.lastError());
    QStringList tables;
    while (query.next())
        tables.append(query.value(0).toString());
    if (version == 0) {
        // A file of ours before its first version holds nothing: these tables are another program's.
        tables.removeIf([](const QString &name) { return name.startsWith(QLatin1String("sqlite_")); });
        if (!tables.isEmpty())
            return {Outcome::NotADatabase,
                    QStringLiteral("it holds another program's tables: %1").arg(tables.join(QStringLiteral(", ")))};
        return {};
    }
    for (const char *table : TablesOf[std::size_t(version)])
        if (!tables.contains(QLatin1String(table)))
            return {Outcome::Damaged, QStringLiteral("the table %1 is missing").arg(QLatin1String(table))};
    return {};
}

// Puts back missing indexes and the trigger in one transaction. With nothing missing it takes no
// write lock, so an ordinary opening just reads here.
ResultsFile::Result ResultsFile::Repair()
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT type || ' ' || name FROM sqlite_master")))
        return Fail(query.lastError());
    QStringList present;
    while (query.next())
        present.append(query.value(0).toString());
    query.finish();
    std::vector<const DerivedPart *> missing;
    for (const DerivedPart &part : Derived)
        if (!present.contains(QLatin1String(part.type) + u' ' + QLatin1String(part.name)))
            missing.push_back(&part);
    if (!missing.empty()) {
        if (Result r = Exec(QStringLiteral("BEGIN IMMEDIATE")); !r)
            return r;
        const auto failed = [this](const Result &r) {
            Exec(QStringLiteral("ROLLBACK"));
            return r;
        };
        // The recount and the new trigger share the transaction, so no other program's stop can
        // fall between them and go uncounted. The tables are emptied first because the filling
        // statements are plain INSERTs and would collide with the rows' primary keys.
        for (const DerivedPart *part : missing) {
            // The totals missed the stops written without their trigger: counted again.
            if (QLatin1String(part->type) == QLatin1String("trigger"))
                for (const char *statement : {"DELETE FROM totals", "DELETE FROM plays", "DELETE FROM days",
                                              FillTotals[0], FillTotals[1], FillTotals[2]})
                    if (Result r = Exec(QLatin1String(statement)); !r)
                        return failed(r);
            if (Result r = Exec(QLatin1String(part->create)); !r)
                return failed(r);
        }
        if (Result r = Exec(QStringLiteral("COMMIT")); !r)
            return failed(r);
    }
    Result read;
    const auto cookie = SchemaCookie(&read);
    if (!cookie)
        return read;
    // Read after the repair, whose own CREATE statements raise the counter. An earlier value would
    // make the next FollowSchema see a change and check everything again.
    schemaCookie = *cookie;
    return {};
}

ResultsFile::Result ResultsFile::FollowSchema()
{
    Result read;
    const auto cookie = SchemaCookie(&read);
    if (!cookie)
        return read;
    if (*cookie == schemaCookie)
        return {};
    // Another program changed the file's schema since: what this program needs is checked again.
    if (Result r = CheckTables(); !r)
        return r;
    return SchemaFault(Repair());
}

// Runs the missing steps in one transaction, so the file ends up at the new version or stays as it
// was. A file of version 1 runs just Steps[1], an empty one runs both.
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
    // The version read under the write lock replaces the argument. If another copy has finished in
    // the meantime, the loop has no step left to run; with the old number it would try to create
    // tables that exist.
    from = query.value(0).toInt();
    query.finish();
    for (int step = from; step < SchemaVersion; ++step)
        for (const char *statement : Steps[static_cast<std::size_t>(step)])
            if (Result r = Exec(QLatin1String(statement)); !r) {
                Exec(QStringLiteral("ROLLBACK"));
                return r;
            }
    // A pragma takes no bound value; the number is the program's own constant.
    if (Result r = Exec(QStringLiteral("PRAGMA user_version = %1").arg(SchemaVersion)); !r) {
        Exec(QStringLiteral("ROLLBACK"));
        return r;
    }
    // A COMMIT that fails can leave the transaction open; without the rollback the next BEGIN on
    // this connection would be refused.
    if (Result r = Exec(QStringLiteral("COMMIT")); !r) {
        Exec(QStringLiteral("ROLLBACK"));
        return r;
    }
    version = SchemaVersion;
    return {};
}

// The statements are compiled once and run again for the records. Values are bound by position, so
// the columns here and the order of the addBindValue calls in GameRow and Write must change
// together.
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

// Finds the game's row among those added in this transaction, then among the committed ones, and
// otherwise inserts it from the known games. An empty result means that the game is unknown or
// that the insert failed; noGame in Write looks at insertGame's error to choose the answer.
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
    insertGame.addBindValue(Text(g.name1));
    insertGame.addBindValue(Text(g.name2));
    insertGame.addBindValue(Text(g.opponentLevel));
    if (!insertGame.exec())
        return std::nullopt;
    const std::int64_t row = insertGame.lastInsertId().toLongLong();
    // Noted in the caller's map and not in gameRows, since a rollback would take the row away and
    // leave a dangling id behind.
    added[key] = row;
    return row;
}

// Writes the batch as a whole or not at all, so after a failure the caller can hand over the same
// batch again without doubling records.
ResultsFile::Result ResultsFile::Write(const std::vector<TRecord> &batch,
                                       const std::function<void(std::size_t)> &afterRecord)
{
    if (!IsOpen())
        return {Outcome::Failed, QStringLiteral("the file is not open")};
    if (Result r = FollowSchema(); !r)
        return r;
    // Games are noted before the transaction, because GameRow takes a game's data from here. They
    // stay noted when the batch fails, and a retry merely overwrites the same key.
    for (const TRecord &record : batch)
        if (const auto *begun = std::get_if<TGameBegun>(&record))
            games[begun->key] = *begun;
    // IMMEDIATE takes the write lock at the start, so another writer shows up as Busy before any
    // record is inserted and not halfway through the batch.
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
        // A game already begun in this file keeps its row: GameRow returns the known id, so a
        // repeated record adds no second one.
        if (const auto *begun = std::get_if<TGameBegun>(&record)) {
            if (!GameRow(begun->key, added))
                return noGame();
        } else if (const auto *stop = std::get_if<TStopRecord>(&record)) {
            const auto game = GameRow(stop->game, added);
            if (!game)
                return noGame();
            // In the order of insertStop's columns. time_ms is independent of the time zone, while
            // the day is the local date: a press at 23:30 UTC in a zone two hours ahead counts for
            // the following day.
            const QVariant values[] = {
                QVariant::fromValue<qint64>(*game),
                stop->time.toMSecsSinceEpoch(),
                stop->time.toLocalTime().date().toString(Qt::ISODate),
                stop->round,
                stop->player,
                Text(stop->playerName),
                Text(stop->card),
                Text(stop->target),
                Text(stop->verdict),
                stop->points,
                Nullable(stop->reactionNs),
                stop->anticipated ? 1 : 0,
                stop->paceMs,
                Text(stop->wrongCard),
                Text(stop->badSuit),
                Text(stop->onsetSource),
                Text(stop->opponentLevel),
            };
            for (const QVariant &value : values)
                insertStop.addBindValue(value);
            // The trigger stops_totals runs with this insert, so the totals change in the same
            // transaction as the stop and are rolled back with it.
            if (!insertStop.exec())
                return failed(insertStop.lastError());
            // Every stop also moves the game's end and scores forward. A game whose end is not
            // recorded thus still shows its last stop's time and scores; a TGameEnded record
            // overwrites them.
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
        // Called before the COMMIT, so a record reported here can still be rolled back.
        if (afterRecord)
            afterRecord(i);
    }
    QSqlQuery commit(db);
    if (!commit.exec(QStringLiteral("COMMIT")))
        return failed(commit.lastError());
    // From here on the rows are lasting, and later batches may refer to them.
    gameRows.merge(added);
    // The log may have been created or recreated since the opening, so its identity is taken anew
    // for CloseReplaced. Without a log at the path the last known one is kept.
    if (const auto log = Identity(path + QStringLiteral("-wal")))
        logIdentity = *log;
    // The game's data is dropped after the commit and not earlier: until then a retry, perhaps
    // into a new file, may have to begin the game again.
    for (const TRecord &record : batch)
        if (const auto *ended = std::get_if<TGameEnded>(&record))
            games.erase(ended->key);
    return {};
}

// The counts and best times come from the totals, and the stops are touched just for the medians,
// so the cost grows with the number of groups more than with that of stops. An error at any point
// gives an empty history, not a partial one; result may be null.
THistory ResultsFile::History(Result *result)
{
    THistory history;
    if (Result r = FollowSchema(); !r) {
        if (result)
            *result = r;
        return history;
    }
    const auto fail = [&](const QSqlQuery &query) {
        if (result)
            *result = Fail(query.lastError());
        return THistory{};
    };
    // A median is read from the ordered index: the middle one or two of the group's timed stops,
    // whose number the totals keep.
    const auto median = [](QSqlQuery &query, const QVariant &player, const QVariant &group,
                           std::int64_t count) -> std::optional<double> {
        query.addBindValue(player);
        query.addBindValue(group);
        // LIMIT, then OFFSET. For 5 stops: 2 - 1 = 1 row after skipping 2, the third. For 4 stops:
        // 2 - 0 = 2 rows after skipping 1, the second and third, which are averaged.
        query.addBindValue(QVariant::fromValue<qint64>(2 - count % 2));
        query.addBindValue(QVariant::fromValue<qint64>((count - 1) / 2));
        if (!query.exec())
            return std::nullopt;
        double sum = 0;
        int n = 0;
        for (; query.next(); ++n)
            sum += query.value(0).toDouble();
        // From nanoseconds to milliseconds: 412000000 and 418000000 give 415.
        return n ? std::optional(sum / n / 1e6) : std::nullopt;
    };
    QSqlQuery byPace(db), byDay(db), query(db);
    for (QSqlQuery *q : {&byPace, &byDay, &query})
        q->setForwardOnly(true);
    // INDEXED BY makes the preparation fail when the index cannot serve the query, instead of
    // quietly scanning and sorting the stops for each group.
    if (!byPace.prepare(QStringLiteral("SELECT reaction_ns FROM stops INDEXED BY stops_timed_pace"
                                       " WHERE player_name = ? AND pace_ms = ? AND verdict = 'correct'"
                                       " AND anticipated = 0 AND reaction_ns IS NOT NULL"
                                       " ORDER BY reaction_ns LIMIT ? OFFSET ?")))
        return fail(byPace);
    if (!byDay.prepare(QStringLiteral("SELECT reaction_ns FROM stops INDEXED BY stops_timed_day"
                                      " WHERE player_name = ? AND day = ? AND verdict = 'correct'"
                                      " AND anticipated = 0 AND reaction_ns IS NOT NULL"
                                      " ORDER BY reaction_ns LIMIT ? OFFSET ?")))
        return fail(byDay);

    if (!query.exec(QStringLiteral("SELECT t.player_name, t.pace_ms, (SELECT COUNT(*) FROM plays p"
                                   " WHERE p.player_name = t.player_name AND p.pace_ms = t.pace_ms),"
                                   " t.stops, t.timed, t.best_ns, t.last_ms FROM totals t ORDER BY 1, 2")))
        return fail(query);
    // Runs parallel to history.rows: timed[i] is the number of timed stops behind row i.
    std::vector<std::int64_t> timed;
    while (query.next()) {
        THistoryRow row;
        row.player = query.value(0).toString();
        row.paceMs = query.value(1).toInt();
        row.games = query.value(2).toInt();
        row.stops = query.value(3).toInt();
        timed.push_back(query.value(4).toLongLong());
        if (!query.value(5).isNull())
            row.bestMs = query.value(5).toDouble() / 1e6;
        row.lastPlayed = QDateTime::fromMSecsSinceEpoch(query.value(6).toLongLong());
        history.rows.push_back(row);
    }
    for (std::size_t i = 0; i < history.rows.size(); ++i)
        if (timed[i] > 0) {
            THistoryRow &row = history.rows[i];
            row.medianMs = median(byPace, row.player, row.paceMs, timed[i]);
            // The totals promise timed stops here, so finding none means that they disagree with
            // the stops, and it is treated like a failed query.
            if (!row.medianMs)
                return fail(byPace);
        }

    if (!query.exec(QStringLiteral("SELECT player_name, day, timed FROM days WHERE timed > 0 ORDER BY 1, 2")))
        return fail(query);
    // Parallel to history.daily. The day is kept as the stored text as well, because the median
    // query must compare exactly that text; the QDate is for the caller.
    std::vector<std::pair<QString, std::int64_t>> days;
    while (query.next()) {
        days.emplace_back(query.value(1).toString(), query.value(2).toLongLong());
        history.daily.push_back({query.value(0).toString(), QDate::fromString(days.back().first, Qt::ISODate), 0});
    }
    for (std::size_t i = 0; i < days.size(); ++i) {
        const auto ms = median(byDay, history.daily[i].player, days[i].first, days[i].second);
        if (!ms)
            return fail(byDay);
        history.daily[i].medianMs = *ms;
    }
    if (result)
        *result = {};
    return history;
}

// Reads the totals alone, keyed by player and pace; pairs without a timed stop have no entry. On
// failure the map is empty and *result, if given, holds the reason.
std::map<std::pair<QString, int>, std::int64_t> ResultsFile::Bests(Result *result)
{
    std::map<std::pair<QString, int>, std::int64_t> bests;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT player_name, pace_ms, best_ns FROM totals WHERE best_ns IS NOT NULL"))) {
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

// Returns the new name, or an empty one when the file could not be moved and stays in place. A
// taken name gets -2, then -3 and so on; a leftover log under the name counts as taken too, since
// ours is to go there.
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
    // The rename stands before the test of failure so that the log is moved even when the caller
    // wants no reason. If it fails, the file itself has already moved: the new name is returned
    // and *failure is set.
    if (wal.exists() && !wal.rename(aside + QStringLiteral("-wal")) && failure)
        *failure = wal.errorString();
    QFile::remove(path + QStringLiteral("-shm"));
    return aside;
}

// The stamp runs from year to milliseconds in fixed widths, so the order of names is the order of
// times, on which the sorting in PendingFiles relies. A name whose ".part" file exists counts as
// taken.
QString ResultsFile::PendingPath(const QString &path, const QDateTime &time)
{
    const QString base = path + QStringLiteral(".pending-") + time.toString(QStringLiteral("yyyyMMdd'T'HHmmsszzz"));
    QString pending = base;
    for (int n = 2; QFileInfo::exists(pending) || QFileInfo::exists(pending + QStringLiteral(".part")); ++n)
        pending = base + QStringLiteral("-%1").arg(n);
    return pending;
}

QStringList ResultsFile::PendingFiles(const QString &path)
{
    const QFileInfo file(path);
    QStringList names =
        file.dir().entryList({file.fileName() + QStringLiteral(".pending-*")}, QDir::Files | QDir::Hidden, QDir::Name);
    // The pattern also matches names that end in .part and SQLite's companions of a pending file.
    // Those are no databases to merge by themselves.
    names.removeIf([](const QString &name) {
        return name.endsWith(QLatin1String(".part")) || name.endsWith(QLatin1String("-wal")) ||
               name.endsWith(QLatin1String("-shm")) || name.endsWith(QLatin1String("-journal"));
    });
    for (QString &name : names)
        name = file.dir().filePath(name);
    return names;
}

// Needs the file to be open. A pending file is removed after its records are committed here. Busy
// ends the round, as the next file would probably meet the same lock; what is left waits for a
// later call, and *merged keeps the number done so far.
ResultsFile::Result ResultsFile::MergePending(int *merged)
{
    for (const QString &pending : PendingFiles(path)) {
        if (Result r = MergeOne(pending); !r) {
            if (r.outcome == Outcome::Busy)
                return r;
            continue; // not a file of pending records: left where it is
        }
        Remove(pending);
        if (merged)
            ++*merged;
    }
    return {};
}

// Copies one pending file's games and stops in a single transaction, so a failure leaves this file
// as it was and the pending one complete.
ResultsFile::Result ResultsFile::MergeOne(const QString &pending)
{
    QSqlQuery attach(db);
    attach.prepare(QStringLiteral("ATTACH DATABASE ? AS pending"));
    attach.addBindValue(pending);
    if (!attach.exec())
        return Fail(attach.lastError());
    // Declared before the queries that read the attached file, so it runs after they are destroyed
    // and after the commit or rollback; SQLite refuses to detach a database that is in use.
    const auto detach = qScopeGuard([this] { Exec(QStringLiteral("DETACH DATABASE pending")); });
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA pending.user_version")) || !query.next())
        return Fail(query.lastError());
    // The version must match exactly, because the copying below names the columns of the current
    // schema.
    if (query.value(0).toInt() != SchemaVersion)
        return {Outcome::NotADatabase, QStringLiteral("%1 holds no pending records").arg(pending)};
    query.finish();
    if (Result r = Exec(QStringLiteral("BEGIN IMMEDIATE")); !r)
        return r;
    const auto failed = [this](const QSqlError &error) {
        const Result r = Fail(error);
        Exec(QStringLiteral("ROLLBACK"));
        return r;
    };
    // Each game gets a row of this file, its stops after it in their order.
    QSqlQuery games(db), addGame(db), addStops(db);
    games.setForwardOnly(true);
    if (!games.exec(QStringLiteral("SELECT id, started_ms, ended_ms, players, name1, name2, score1, score2,"
                                   " opponent_level FROM pending.games ORDER BY id")))
        return failed(games.lastError());
    addGame.prepare(QStringLiteral("INSERT INTO main.games (started_ms, ended_ms, players, name1, name2, score1,"
                                   " score2, opponent_level) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    addStops.prepare(QStringLiteral(
        "INSERT INTO main.stops (game_id, time_ms, day, round, player, player_name, card, target, verdict, points,"
        " reaction_ns, anticipated, pace_ms, wrong_card, bad_suit, onset_source, opponent_level)"
        " SELECT ?, time_ms, day, round, player, player_name, card, target, verdict, points, reaction_ns,"
        " anticipated, pace_ms, wrong_card, bad_suit, onset_source, opponent_level FROM pending.stops"
        " WHERE game_id = ? ORDER BY id"));
    // Ids are given anew. If the pending game 1 becomes row 57 here, its stops are selected by 1
    // and inserted with 57. The trigger on this file's stops counts them into the totals, so the
    // totals of the pending file are not copied.
    while (games.next()) {
        // Column 0 is the old id and is left out; columns 1 to 8 stand in the order of addGame's
        // placeholders.
        for (int column = 1; column < 9; ++column)
            addGame.addBindValue(games.value(column));
        if (!addGame.exec())
            return failed(addGame.lastError());
        addStops.addBindValue(addGame.lastInsertId());
        addStops.addBindValue(games.value(0));
        if (!addStops.exec())
            return failed(addStops.lastError());
    }
    // Ends the reading of the pending file, so that no open statement outlasts the commit.
    games.finish();
    QSqlQuery commit(db);
    if (!commit.exec(QStringLiteral("COMMIT")))
        return failed(commit.lastError());
    return {};
}

// Returns an empty text on success, or the name and reason of the first file that could not be
// removed. Missing files are no failure. The database goes first: if it cannot be removed, its log
// stays with it, which may hold transactions not yet in the database.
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
