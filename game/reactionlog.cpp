// SPDX-License-Identifier: GPL-3.0-or-later
#include "reactionlog.h"

#include "cardname.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>

namespace game {

namespace {
// Keeps a game's stops in small entries, and reads figures and export rows back from them. Add
// packs a stop and Stop unpacks it, so the bit positions in the two must agree; PlayerName and
// Figures read the player bit directly as well. A colour is stored as its index in this table,
// whose four entries fill the two bits it has. Names are held apart, as a list for each player
// with the stop index each name starts from, so Clear has to empty stops and names together.
constexpr TEvalColour Colours[] = {TEvalColour::Lime, TEvalColour::Green, TEvalColour::Yellow, TEvalColour::Red};
} // namespace

void TReactionLog::Clear()
{
    // Emptied with their memory: a long game's log is not kept for the next one.
    std::vector<TEntry>().swap(stops);
    for (std::vector<TName> &player : names)
        std::vector<TName>().swap(player);
}

void TReactionLog::Add(const TStop &stop, const std::string &playerName)
{
    // A player number other than 2 counts as player 1, so the index into names is 0 or 1.
    const int player = stop.player == 2 ? 1 : 0;
    // A name is added only when it differs from the player's last one, and before the stop is
    // stored, so that size() is this stop's index. If player 1 is Ann at stops 0 and 2 and Bob at
    // stop 5, the list holds Ann from 0 and Bob from 5.
    if (names[player].empty() || names[player].back().name != playerName)
        names[player].push_back({stops.size(), playerName});
    const auto colour = std::find(std::begin(Colours), std::end(Colours), stop.verdict.colour) - std::begin(Colours);
    TEntry entry{};
    entry.reactionNs = stop.reactionNs ? *stop.reactionNs : NoReaction;
    entry.round = stop.round;
    entry.current = CardIndex(stop.current);
    entry.target = CardIndex(stop.target);
    // Clamped before the cast, so that a score too large for the byte stops at its limit instead
    // of wrapping: -200 would be kept as -128.
    entry.points = static_cast<std::int8_t>(std::clamp<std::int64_t>(stop.verdict.points, INT8_MIN, INT8_MAX));
    // Player 2 gives 1, BadSuit 1 << 1 = 2, Yellow 2 << 3 = 16 and Vblank 1 << 5 = 32, so the byte
    // is 51.
    entry.packed = static_cast<std::uint8_t>(player | static_cast<int>(stop.verdict.judgement) << 1 |
                                             (colour & 3) << 3 | (static_cast<int>(stop.source) & 3) << 5);
    stops.push_back(entry);
}

TStop TReactionLog::Stop(std::size_t i) const
{
    const TEntry &entry = stops[i];
    const auto judgement = static_cast<TJudgement>(entry.packed >> 1 & 3);
    // The text is not stored: it follows from the judgement, in the same words that Judge uses.
    const TVerdict verdict{judgement, entry.points, Colours[entry.packed >> 3 & 3], VerdictText(judgement)};
    std::optional<std::int64_t> reaction;
    // Only the one reserved value means none, so a time of zero or below comes back as a time.
    if (entry.reactionNs != NoReaction)
        reaction = entry.reactionNs;
    return TStop{entry.round,
                 (entry.packed & 1) + 1,
                 CardOfIndex(entry.current),
                 CardOfIndex(entry.target),
                 verdict,
                 reaction,
                 static_cast<TOnsetSource>(entry.packed >> 5 & 3)};
}

// The reference points into the log, so it must not be kept across the next Add or Clear.
const std::string &TReactionLog::PlayerName(std::size_t i) const
{
    const std::vector<TName> &player = names[stops[i].packed & 1];
    // The last name taken at or before stop i.
    const auto after = std::upper_bound(player.begin(), player.end(), i,
                                        [](std::size_t stop, const TName &name) { return stop < name.from; });
    // With names from 0 and 5, stop 4 gets the first and stop 5 the second. Stepping back is valid
    // because Add stores a player's first name no later than that player's first stop.
    return std::prev(after)->name;
}

TFigures TReactionLog::Figures(int player) const
{
    TFigures figures;
    std::vector<std::int64_t> times;
    for (std::size_t i = 0; i < stops.size(); ++i) {
        // Tested on the packed bit, so the other player's stops are not unpacked. A player other
        // than 1 or 2 matches nothing and gets empty figures.
        if ((stops[i].packed & 1) + 1 != player)
            continue;
        const TStop stop = Stop(i);
        ++figures.stops;
        switch (stop.verdict.judgement) {
        case TJudgement::CorrectCard:
            // An anticipated stop counts among the stops but not as a correct card, and its time
            // is left out; continue goes on with the next stop.
            if (stop.Anticipated()) {
                ++figures.anticipations;
                continue;
            }
            ++figures.correctCard;
            if (stop.reactionNs)
                times.push_back(*stop.reactionNs);
            break;
        case TJudgement::BadSuit:
            ++figures.badSuit;
            break;
        case TJudgement::WrongCard:
            ++figures.wrongCard;
            break;
        }
    }
    if (times.empty())
        return figures;
    // Taken before the sort, while the times are still in the order of play.
    figures.lastNs = times.back();
    std::int64_t sum = 0;
    for (const std::int64_t t : times)
        sum += t;
    figures.meanNs = sum / static_cast<std::int64_t>(times.size());
    std::sort(times.begin(), times.end());
    figures.fastestNs = times.front();
    // Of five times the median is entry 2; of four it is the mean of entries 1 and 2.
    const std::size_t middle = times.size() / 2;
    figures.medianNs = times.size() % 2 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
    return figures;
}

std::vector<TColumn> TReactionLog::ExportColumns()
{
    using enum TFieldKind;
    // The order must match the cells of ExportRow, as the writer pairs the two by position.
    return {{"Round", Number},     {"Player number", Number}, {"Player", Text},   {"Card", Text},
            {"Target", Text},      {"Verdict", Text},         {"Points", Number}, {"Reaction time (ms)", Number},
            {"Onset source", Text}};
}

std::vector<std::string> TReactionLog::ExportRow(std::size_t i) const
{
    const TStop stop = Stop(i);
    const auto card = [](TCard c) {
        std::string name = CardName(c);
        return name == "-" ? std::string() : name; // no card: no value
    };
    return {std::to_string(stop.round),
            std::to_string(stop.player),
            PlayerName(i),
            card(stop.current),
            card(stop.target),
            stop.verdict.text,
            std::to_string(stop.verdict.points),
            MillisecondsField(stop.reactionNs),
            stop.reactionNs ? OnsetSourceText(stop.source) : ""};
}

std::string TReactionLog::Export(TTableFormat format) const
{
    TTableWriter writer(format, ExportColumns());
    for (std::size_t i = 0; i < Size(); ++i)
        writer.Add(ExportRow(i));
    return writer.Text();
}

std::string MillisecondsText(std::optional<std::int64_t> ns)
{
    return ns ? MillisecondsField(ns) + " ms" : "-";
}

} // namespace game
