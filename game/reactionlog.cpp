#include "reactionlog.h"

#include "cardname.h"

#include <algorithm>
#include <cmath>

namespace game {

void TReactionLog::Clear()
{
    stops.clear();
    names.clear();
}

void TReactionLog::Add(const TStop &stop, const std::string &playerName)
{
    // The player's name of their previous stop, when it is still the same.
    const auto previous = std::find_if(stops.rbegin(), stops.rend(),
                                       [&stop](const TEntry &entry) { return entry.stop.player == stop.player; });
    std::size_t name = names.size();
    if (previous != stops.rend() && names[previous->name] == playerName)
        name = previous->name;
    else
        names.push_back(playerName);
    stops.push_back({stop, name});
}

TFigures TReactionLog::Figures(int player) const
{
    TFigures figures;
    std::vector<std::int64_t> times;
    for (const TEntry &entry : stops) {
        const TStop &stop = entry.stop;
        if (stop.player != player)
            continue;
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
    const TStop &stop = Stop(i);
    std::string points = stop.verdict.points > 0 ? "+" : "";
    points += std::to_string(stop.verdict.points);
    return {std::to_string(stop.round), PlayerName(i), CardName(stop.current),           CardName(stop.target),
            stop.verdict.text,          points,        MillisecondsText(stop.reactionNs)};
}

namespace {
std::string tabField(std::string field)
{
    std::replace_if(
        field.begin(), field.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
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
