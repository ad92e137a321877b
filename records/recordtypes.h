// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace records {

// A game from New to the next New (or the end of the program), as the store knows it in this run.
using TGameKey = std::int64_t;

struct TGameBegun {
    TGameKey key = 0;
    QDateTime started;
    int players = 2;
    QString name1;
    QString name2;
    QString opponentLevel; // "person", or the computer's level
};

// One judged stop, with what was in force when it was made. Texts are stable English keys, so that
// the file reads the same in every language.
struct TStopRecord {
    TGameKey game = 0;
    QDateTime time; // of the press
    int round = 0;
    int player = 1; // 1 or 2
    QString playerName;
    QString card;    // "Queen of hearts", "-" for no card
    QString target;  //
    QString verdict; // "correct", "bad-suit" or "wrong"
    int points = 0;
    std::optional<std::int64_t> reactionNs;
    bool anticipated = false;
    QString onsetSource = QStringLiteral("paint"); // how the card's onset was known
    int paceMs = 500;
    QString wrongCard = QStringLiteral("double"); // "simple" or "double"
    QString badSuit = QStringLiteral("normal");   // "normal", "half-debit" or "half-credit"
    QString opponentLevel = QStringLiteral("person");
    // The game's scores after the stop.
    std::int64_t score1 = 0;
    std::int64_t score2 = 0;
};

struct TGameEnded {
    TGameKey key = 0;
    QDateTime ended;
    std::int64_t score1 = 0;
    std::int64_t score2 = 0;
};

using TRecord = std::variant<TGameBegun, TStopRecord, TGameEnded>;

// The history: one row per player name and pace, and each player's median of a day. Times are over
// the correct cards that have a reaction time and were not anticipated.
struct THistoryRow {
    QString player;
    int paceMs = 0;
    int games = 0;
    int stops = 0;
    std::optional<double> bestMs;
    std::optional<double> medianMs; // of an even count, the mean of the middle two
    QDateTime lastPlayed;
    bool operator==(const THistoryRow &) const = default;
};

struct TDailyMedian {
    QString player;
    QDate day; // local, as the stop's day was then
    double medianMs = 0;
    bool operator==(const TDailyMedian &) const = default;
};

struct THistory {
    std::vector<THistoryRow> rows;   // by player, then pace
    std::vector<TDailyMedian> daily; // by player, then day
    bool operator==(const THistory &) const = default;
};

} // namespace records
