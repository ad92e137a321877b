// SPDX-License-Identifier: GPL-3.0-or-later
#include "cardlog.h"

#include "cardname.h"

#include <algorithm>
#include <limits>

namespace game {

namespace {
// The mask leaves two bits for the source, so TOnsetSource values must stay within 0..3 or they
// would run into the reported bit. Flags of 13 (8 + 4 + 1) mean wide, reported and source 1.
constexpr std::uint8_t SourceBits = 3;
constexpr std::uint8_t ReportedBit = 4;
constexpr std::uint8_t WideBit = 8;
} // namespace

void TCardLog::Clear(std::int64_t originNs)
{
    // Swapped with empty ones, so that the memory goes back and not only the count.
    std::vector<std::unique_ptr<TEntry[]>>().swap(blocks);
    // Wide records are found by card index and indexes start again at 0, so one left behind could
    // be taken for a new card's.
    std::vector<TWide>().swap(wide);
    std::vector<std::pair<int, std::int64_t>>().swap(periods);
    count = 0;
    origin = originNs;
}

std::size_t TCardLog::Add(int round, int position, TCard card, std::int64_t dueNs, std::int64_t paintNs)
{
    // Also true for an empty log (0 == 0), which gets its first block here; the second comes with
    // card 4097.
    if (count == blocks.size() * BlockCards)
        blocks.push_back(std::make_unique_for_overwrite<TEntry[]>(BlockCards));
    const std::size_t i = count++;
    TEntry &entry = At(i);
    // The block's memory is uninitialised, and SetTimes reads the wide bit: a stray one would make
    // it erase a record that does not exist.
    entry = TEntry{};
    entry.paintNs = paintNs;
    entry.round = round;
    entry.position = static_cast<std::uint8_t>(std::clamp(position, 0, 255));
    entry.card = CardIndex(card);
    entry.flags = static_cast<std::uint8_t>(TOnsetSource::Paint);
    SetTimes(i, dueNs, paintNs);
    return i;
}

void TCardLog::SetOnset(std::size_t i, std::int64_t onsetNs, TOnsetSource source)
{
    if (i >= count)
        return;
    TEntry &entry = At(i);
    // Read before SetTimes rewrites the entry, since the due time must survive a new onset.
    const std::int64_t dueNs = Show(i).dueNs;
    if (source != TOnsetSource::NotShown && BeforeItsPaint(onsetNs, entry.paintNs))
        source = TOnsetSource::Paint;
    // The wide bit is carried over because SetTimes uses it to tell whether the card already has a
    // wide record.
    entry.flags = static_cast<std::uint8_t>((entry.flags & WideBit) | ReportedBit | static_cast<std::uint8_t>(source));
    // With the paint at 10,000,000 ns, an onset of 9,500,000 is stored as the paint but keeps its
    // source; one of 8,900,000 also has its source turned to paint.
    SetTimes(i, dueNs, std::max(onsetNs, entry.paintNs));
}

void TCardLog::SetDueAtOnset(std::size_t i)
{
    if (i < count)
        SetTimes(i, Show(i).onsetNs, Show(i).onsetNs);
}

void TCardLog::SetFramePeriod(int round, std::int64_t periodNs)
{
    // Each round has at most one period; setting it again replaces the old one.
    const auto at = std::find_if(periods.begin(), periods.end(), [round](const auto &p) { return p.first == round; });
    if (at != periods.end())
        at->second = periodNs;
    else
        periods.emplace_back(round, periodNs);
}

std::int64_t TCardLog::FramePeriod(int round) const
{
    const auto at = std::find_if(periods.begin(), periods.end(), [round](const auto &p) { return p.first == round; });
    return at != periods.end() ? at->second : 0;
}

std::optional<std::int64_t> TCardLog::FramesOnScreen(std::size_t i) const
{
    if (i >= count)
        return std::nullopt;
    const TCardShow show = Show(i);
    if (show.source == TOnsetSource::NotShown)
        return 0;
    const std::int64_t period = FramePeriod(show.round);
    if (period <= 0 || i + 1 >= count)
        return std::nullopt;
    // The count needs the next card's reported onset, as that is what ends this card's time on
    // screen.
    const TCardShow next = Show(i + 1);
    if (next.round != show.round || next.source == TOnsetSource::NotShown || !next.reported)
        return std::nullopt;
    // Rounds to the nearest frame: 33,000,000 ns at a period of 16,666,667 is (33,000,000 +
    // 8,333,333) / 16,666,667 = 2.
    return (next.onsetNs - show.onsetNs + period / 2) / period;
}

TCardLog::TFrameReport TCardLog::FrameReport(int round) const
{
    TFrameReport report;
    const std::int64_t period = FramePeriod(round);
    // The log is in order: back from the end to the round's first card.
    for (std::size_t i = count; i-- > 0;) {
        const TCardShow show = Show(i);
        // Stopping here relies on rounds never decreasing along the log; cards of later rounds are
        // skipped below.
        if (show.round < round)
            break;
        if (show.round != round)
            continue;
        ++report.cards;
        if (show.source == TOnsetSource::NotShown)
            ++report.notShown;
        else if (period > 0 && show.reported && show.source != TOnsetSource::Paint &&
                 show.onsetNs - show.dueNs >= period / 2)
            ++report.late;
    }
    return report;
}

void TCardLog::SetTimes(std::size_t i, std::int64_t dueNs, std::int64_t onsetNs)
{
    TEntry &entry = At(i);
    // Times from outside may be anything: an overflow must not pass for a fit.
    std::int64_t due = 0;
    std::int64_t onset = 0;
    // The ranges are tested only once both subtractions have succeeded. The due offset reaches
    // about 2.1 s either side of the paint, the onset about 4.3 s after it: a card due 3 s before
    // its paint goes to the wide records.
    const bool fits = !__builtin_sub_overflow(dueNs, entry.paintNs, &due) &&
                      !__builtin_sub_overflow(onsetNs, entry.paintNs, &onset) &&
                      due >= std::numeric_limits<std::int32_t>::min() &&
                      due <= std::numeric_limits<std::int32_t>::max() && onset >= 0 &&
                      onset <= std::numeric_limits<std::uint32_t>::max();
    // Finds the card's own record if it has one, else the place where inserting keeps the records
    // sorted by index.
    const auto at =
        std::lower_bound(wide.begin(), wide.end(), i, [](const TWide &w, std::size_t j) { return w.index < j; });
    const bool wasWide = entry.flags & WideBit;
    if (fits) {
        entry.dueFromPaint = static_cast<std::int32_t>(due);
        entry.onsetFromPaint = static_cast<std::uint32_t>(onset);
        // The bit and the record must go together, as Show looks a record up on the bit alone.
        entry.flags &= static_cast<std::uint8_t>(~WideBit);
        if (wasWide)
            wide.erase(at);
        return;
    }
    // Zero offsets make Show's sums give the paint time, which it then replaces with the whole
    // times.
    entry.dueFromPaint = 0;
    entry.onsetFromPaint = 0;
    entry.flags |= WideBit;
    if (wasWide)
        *at = TWide{i, dueNs, onsetNs};
    else
        wide.insert(at, TWide{i, dueNs, onsetNs});
}

// The index is not checked here: it must be below the count.
TCardShow TCardLog::Show(std::size_t i) const
{
    const TEntry &entry = At(i);
    TCardShow show{entry.round,
                   entry.position,
                   CardOfIndex(entry.card),
                   entry.paintNs + entry.dueFromPaint,
                   entry.paintNs,
                   entry.paintNs + static_cast<std::int64_t>(entry.onsetFromPaint),
                   static_cast<TOnsetSource>(entry.flags & SourceBits),
                   (entry.flags & ReportedBit) != 0};
    if (entry.flags & WideBit) {
        const auto at =
            std::lower_bound(wide.begin(), wide.end(), i, [](const TWide &w, std::size_t j) { return w.index < j; });
        // Used without a check, since SetTimes keeps a record for every entry with the wide bit.
        show.dueNs = at->dueNs;
        show.onsetNs = at->onsetNs;
    }
    return show;
}

std::size_t TCardLog::Bytes() const
{
    // Blocks count in full however few cards they hold: one card already takes 4096 x 24 = 98,304
    // bytes.
    return blocks.size() * BlockCards * sizeof(TEntry) + blocks.capacity() * sizeof(blocks[0]) +
           wide.capacity() * sizeof(TWide);
}

std::string TCardLog::SinceText(std::int64_t ns, std::int64_t originNs)
{
    // Whole numbers only: the C library's formatting follows the user's locale.
    const std::int64_t since = ns - originNs;
    const std::int64_t magnitude = since < 0 ? -since : since;
    // -1,234,567 ns becomes 1,235 microseconds and the text "-1.235".
    const std::int64_t size = magnitude / 1000 + (magnitude % 1000 >= 500); // microseconds, half up
    // Decided after rounding, so that -400 ns gives "0.000" and not "-0.000".
    const bool negative = since < 0 && size > 0;
    std::string text = negative ? "-" : "";
    text += std::to_string(size / 1000);
    text += '.';
    const std::string fraction = std::to_string(size % 1000);
    // Pads the fraction to three digits: 12,005 microseconds is "12.005", not "12.5".
    text.append(3 - fraction.size(), '0');
    text += fraction;
    return text;
}

std::vector<TColumn> TCardLog::ExportColumns()
{
    using enum TFieldKind;
    // The kinds follow the order of Header, and ExportRow must give its cells in that order too.
    constexpr TFieldKind Kinds[Columns] = {Number, Number, Text, Number, Number, Number, Text, Number};
    std::vector<TColumn> columns;
    for (int c = 0; c < Columns; ++c)
        columns.push_back({Header[c], Kinds[c]});
    return columns;
}

std::vector<std::string> TCardLog::ExportRow(std::size_t i) const
{
    const TCardShow show = Show(i);
    const std::optional<std::int64_t> frames = FramesOnScreen(i);
    // An empty cell means no value, while a card not shown has an empty onset but 0 frames.
    return {std::to_string(show.round),
            show.position ? std::to_string(show.position) : std::string(),
            CardName(show.card),
            SinceText(show.dueNs, origin),
            SinceText(show.paintNs, origin),
            show.source == TOnsetSource::NotShown ? std::string() : SinceText(show.onsetNs, origin),
            OnsetSourceText(show.source),
            frames ? std::to_string(*frames) : std::string()};
}

std::string TCardLog::Export(TTableFormat format) const
{
    TTableWriter writer(format, ExportColumns());
    for (std::size_t i = 0; i < count; ++i)
        writer.Add(ExportRow(i));
    return writer.Text();
}

} // namespace game
