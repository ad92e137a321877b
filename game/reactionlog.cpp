// SPDX-License-Identifier: GPL-3.0-or-later
#include "reactionlog.h"

#include "cardname.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>

namespace game {

namespace {
constexpr TEvalColour Colours[] = {TEvalColour::Lime, TEvalColour::Green, TEvalColour::Yellow, TEvalColour::Red};

std::uint8_t cardIndex(TCard card)
{
    return card.Rank < 1 || card.Rank > 13 || card.Suit > 3 ? 0 : static_cast<std::uint8_t>(13 * card.Suit + card.Rank);
}

TCard cardOf(std::uint8_t index)
{
    if (index == 0)
        return TCard{};
    return TCard{static_cast<std::uint32_t>((index - 1) / 13), (index - 1) % 13 + 1};
}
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
    const int player = stop.player == 2 ? 1 : 0;
    if (names[player].empty() || names[player].back().name != playerName)
        names[player].push_back({stops.size(), playerName});
    const auto colour = std::find(std::begin(Colours), std::end(Colours), stop.verdict.colour) - std::begin(Colours);
    TEntry entry{};
    entry.reactionNs = stop.reactionNs ? *stop.reactionNs : NoReaction;
    entry.round = stop.round;
    entry.current = cardIndex(stop.current);
    entry.target = cardIndex(stop.target);
    entry.points = static_cast<std::int8_t>(std::clamp<std::int64_t>(stop.verdict.points, INT8_MIN, INT8_MAX));
    entry.packed =
        static_cast<std::uint8_t>(player | static_cast<int>(stop.verdict.judgement) << 1 | (colour & 3) << 3);
    stops.push_back(entry);
}

TStop TReactionLog::Stop(std::size_t i) const
{
    const TEntry &entry = stops[i];
    const auto judgement = static_cast<TJudgement>(entry.packed >> 1 & 3);
    const TVerdict verdict{judgement, entry.points, Colours[entry.packed >> 3 & 3], VerdictText(judgement)};
    std::optional<std::int64_t> reaction;
    if (entry.reactionNs != NoReaction)
        reaction = entry.reactionNs;
    return TStop{entry.round, (entry.packed & 1) + 1, cardOf(entry.current), cardOf(entry.target), verdict, reaction};
}

const std::string &TReactionLog::PlayerName(std::size_t i) const
{
    const std::vector<TName> &player = names[stops[i].packed & 1];
    // The last name taken at or before stop i.
    const auto after = std::upper_bound(player.begin(), player.end(), i,
                                        [](std::size_t stop, const TName &name) { return stop < name.from; });
    return std::prev(after)->name;
}

TFigures TReactionLog::Figures(int player) const
{
    TFigures figures;
    std::vector<std::int64_t> times;
    for (std::size_t i = 0; i < stops.size(); ++i) {
        if ((stops[i].packed & 1) + 1 != player)
            continue;
        const TStop stop = Stop(i);
        ++figures.stops;
        switch (stop.verdict.judgement) {
        case TJudgement::CorrectCard:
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
    figures.lastNs = times.back();
    std::int64_t sum = 0;
    for (const std::int64_t t : times)
        sum += t;
    figures.meanNs = sum / static_cast<std::int64_t>(times.size());
    std::sort(times.begin(), times.end());
    figures.fastestNs = times.front();
    const std::size_t middle = times.size() / 2;
    figures.medianNs = times.size() % 2 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
    return figures;
}

std::vector<std::string> TReactionLog::Row(std::size_t i) const
{
    const TStop stop = Stop(i);
    return {std::to_string(stop.round),
            PlayerName(i),
            CardName(stop.current),
            CardName(stop.target),
            stop.verdict.text,
            SignedPoints(stop.verdict.points),
            MillisecondsText(stop.reactionNs)};
}

namespace {
std::string tabField(std::string field)
{
    std::replace_if(field.begin(), field.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return field;
}

std::string csvField(const std::string &field)
{
    const bool quoted = field.find_first_of(",\"\r\n") != std::string::npos ||
                        (!field.empty() && (field.front() == ' ' || field.back() == ' '));
    if (!quoted)
        return field;
    std::string out = "\"";
    for (const char c : field) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + '"';
}

template <typename Field> std::string joined(const TReactionLog &log, char separator, const char *lineEnd, Field field)
{
    std::string out;
    const auto line = [&](const std::vector<std::string> &cells) {
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (c)
                out += separator;
            out += field(cells[c]);
        }
        out += lineEnd;
    };
    line(std::vector<std::string>(std::begin(TReactionLog::Header), std::end(TReactionLog::Header)));
    for (std::size_t i = 0; i < log.Size(); ++i)
        line(log.Row(i));
    return out;
}
} // namespace

std::string TReactionLog::TabSeparated() const
{
    return joined(*this, '\t', "\n", tabField);
}

std::string TReactionLog::Csv() const
{
    return joined(*this, ',', "\r\n", csvField);
}

std::string MillisecondsText(std::optional<std::int64_t> ns)
{
    if (!ns)
        return "-";
    // Whole numbers only: the C library's formatting follows the user's locale.
    const long long tenths = std::llround(static_cast<double>(*ns) / 1e5);
    const long long size = tenths < 0 ? -tenths : tenths;
    std::string text = tenths < 0 ? "-" : "";
    text += std::to_string(size / 10);
    text += '.';
    text += std::to_string(size % 10);
    text += " ms";
    return text;
}

} // namespace game
