// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "recordtypes.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <functional>
#include <map>
#include <utility>

namespace records {

// The results file, results.sqlite: SQLite through Qt SQL, one connection, used on the thread that
// opened it. Its schema version is the file's user_version; an older file is brought up to date
// when opened, a newer one is left alone. Write-ahead log, every batch one transaction, values
// always bound, never written into the statements.
class ResultsFile {
public:
    static constexpr int SchemaVersion = 2;

    enum class Outcome {
        Ok,
        Busy,         // another program holds the write lock past the wait
        Full,         // the disk or the file system is full
        ReadOnly,     // the folder or the file cannot be written
        NotADatabase, // the file is something else
        Damaged,      // an SQLite file whose pages do not check
        Newer,        // written by a later version of the program
        Failed,       // anything else
    };
    struct Result {
        Outcome outcome = Outcome::Ok;
        QString detail; // SQLite's or the system's words, for the player's message
        explicit operator bool() const { return outcome == Outcome::Ok; }
    };

    explicit ResultsFile(int busyTimeoutMs = 1000);
    ~ResultsFile();
    ResultsFile(const ResultsFile &) = delete;
    ResultsFile &operator=(const ResultsFile &) = delete;

    // Opens the file at path, creating it and its folder when missing, checks it and migrates it.
    Result Open(const QString &path);
    void Close();
    bool IsOpen() const { return db.isOpen(); }
    int Version() const { return version; }
    // Whether the open file is still the one at its path: not deleted, moved or replaced since.
    bool StillAtPath() const;
    // Closes a file that is no longer at its path. SQLite leaves the log of a moved file where it
    // was; that log, when it is this file's, is removed, so that it cannot join the file now there.
    void CloseReplaced();
    // How long a statement waits for another program's write lock.
    Result SetBusyTimeout(int ms);

    // Writes the records in one transaction: all of them or, on failure, none. Called after each
    // record, when given (a test stops a writer in the middle this way).
    Result Write(const std::vector<TRecord> &batch, const std::function<void(std::size_t)> &afterRecord = {});

    THistory History(Result *result = nullptr);
    // The fastest time of each player name and pace, over the stops the history counts.
    std::map<std::pair<QString, int>, std::int64_t> Bests(Result *result = nullptr);

    // Moves a file that cannot serve aside, with its write-ahead log, as
    // "<name>.broken-<date>" (then "-2", "-3" ...), never over another file: the new name, or empty
    // with the reason in failure.
    static QString MoveAside(const QString &path, QDate date, QString *failure);
    // The records another run could not write here, kept beside the file in files of their own,
    // "<name>.pending-<time>": merged into it, each in one transaction, and removed. A file there
    // that holds no such records is left as it is.
    Result MergePending(int *merged = nullptr);
    // A new name for such a file beside path (the file is written as "<name>.part", then renamed).
    static QString PendingPath(const QString &path, const QDateTime &time);
    // Those files beside path, oldest first.
    static QStringList PendingFiles(const QString &path);
    // Removes the file and its companions; the reason when one of them stays.
    static QString Remove(const QString &path);

private:
    Result Fail(const QSqlError &error);
    Result Exec(const QString &statement);
    Result Migrate(int from);
    // The tables the file's version needs are there; a file of version 0 has none of another's.
    Result CheckTables();
    // Rebuilds the indexes and the trigger the file lacks; notes the schema as it now is.
    Result Repair();
    // Checks and repairs again when another program changed the schema since.
    Result FollowSchema();
    std::optional<std::int64_t> SchemaCookie(Result *result);
    Result MergeOne(const QString &pending);
    Result Prepare();
    std::optional<std::int64_t> GameRow(TGameKey key, std::map<TGameKey, std::int64_t> &added);

    QString connection;
    QSqlDatabase db;
    int busyTimeoutMs;
    int version = 0;
    QString path;
    std::pair<std::uint64_t, std::uint64_t> identity{};    // the open file's device and inode
    std::pair<std::uint64_t, std::uint64_t> logIdentity{}; // its write-ahead log's, once written
    std::int64_t schemaCookie = 0;                         // SQLite's count of schema changes, when checked
    QSqlQuery insertGame;
    QSqlQuery insertStop;
    QSqlQuery updateGame; // its end and scores so far
    // The games of this run in the file: their begin records, to write again into a new file.
    std::map<TGameKey, std::int64_t> gameRows;
    std::map<TGameKey, TGameBegun> games;
};

} // namespace records
