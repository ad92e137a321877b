// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tablewriter.h"
#include "tstop.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

// One player's figures over a game. The four times are over the correct-card stops that have a
// reaction time and were not anticipated; none when there is no such stop.
struct TFigures {
    int stops = 0;
    int correctCard = 0; // not anticipated
    int badSuit = 0;
    int wrongCard = 0;
    int anticipations = 0;
    std::optional<std::int64_t> fastestNs;
    std::optional<std::int64_t> medianNs; // of an even count, the mean of the middle two
    std::optional<std::int64_t> meanNs;
    std::optional<std::int64_t> lastNs;
};

// The judged stops of a game in the order they were made, each with the player's name as it was
// typed at the stop. Emptied by New, as the scores are.
class TReactionLog {
public:
    static constexpr int Columns = 8;
    static constexpr const char *Header[Columns] = {"Round",   "Player", "Card",          "Target",
                                                    "Verdict", "Points", "Reaction time", "Onset source"};

    void Clear();
    void Add(const TStop &stop, const std::string &playerName);

    std::size_t Size() const { return stops.size(); }
    bool Empty() const { return stops.empty(); }
    TStop Stop(std::size_t i) const;
    const std::string &PlayerName(std::size_t i) const;

    TFigures Figures(int player) const;

    // The columns of the stops as exported, and a stop's cells under them: the player's number beside
    // the name, points and reaction times as plain numbers (milliseconds), empty where there is none.
    static std::vector<TColumn> ExportColumns();
    std::vector<std::string> ExportRow(std::size_t i) const;
    // The header row and a row per stop, as TTableWriter writes them.
    std::string Export(TTableFormat format) const;
    std::string TabSeparated() const { return Export(TTableFormat::TabSeparated); }
    std::string Csv() const { return Export(TTableFormat::Csv); }

private:
    // 16 bytes a stop: a day of play without New logs some 30,000 stops in under half a megabyte.
    struct TEntry {
        std::int64_t reactionNs; // NoReaction for none
        std::int32_t round;
        std::uint8_t current; // 0 for no card, else 13 x Suit + Rank
        std::uint8_t target;
        std::int8_t points;  // a stop scores -20 to +10
        std::uint8_t packed; // player - 1 in bit 0, the judgement in bits 1-2, the colour in bits 3-4,
                             // the onset source in bits 5-6
    };
    static constexpr std::int64_t NoReaction = INT64_MIN;
    // A player's name from a stop on: a name is kept once, however long and however many stops.
    struct TName {
        std::size_t from;
        std::string name;
    };
    std::vector<TEntry> stops;
    std::vector<TName> names[2];
};

// "312.4 ms", to the nearest tenth of a millisecond; "-" for none.
std::string MillisecondsText(std::optional<std::int64_t> ns);

} // namespace game
