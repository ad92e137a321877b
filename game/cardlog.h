// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "onsetsource.h"
#include "tablewriter.h"
#include "tcard.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

// One card as it was shown, all times on the monotonic clock in nanoseconds.
struct TCardShow {
    int round;    // of the game, counted from 1 by the Starts since New
    int position; // in the deck, 1..52; 0 for the target, shown before the sequence
    TCard card;
    std::int64_t dueNs;   // when the pacer wanted it
    std::int64_t paintNs; // when its paint had finished
    std::int64_t onsetNs; // when it was on screen, never before paintNs
    TOnsetSource source;
    bool reported; // the onset came from the presentation clock, not from the paint as recorded
};

// Every card shown since New, in order. Compact, as a day at the fastest pace shows 345,600 cards:
// 24 bytes a card, kept in blocks so that growing never copies or doubles the log.
class TCardLog {
public:
    static constexpr int Columns = 8;
    static constexpr const char *Header[Columns] = {"Round",        "Position",       "Card",   "Due (ms)",
                                                    "Painted (ms)", "On screen (ms)", "Source", "Frames"};

    // How the cards of a round landed on the frames: how many were shown late by a frame or more
    // (onset at least half a frame after the due time), how many were not shown.
    struct TFrameReport {
        int cards = 0;
        int late = 0;
        int notShown = 0;
    };

    // Empties the log and frees its memory; its times are shown from originNs (the moment of New).
    void Clear(std::int64_t originNs = 0);
    // Logs a card with its paint as its onset (source paint, not reported); returns its index.
    std::size_t Add(int round, int position, TCard card, std::int64_t dueNs, std::int64_t paintNs);
    // The onset of card i as the presentation clock reports it; one before the paint is taken as the
    // paint, with the source paint where it is before it by more than a clock's rounding.
    void SetOnset(std::size_t i, std::int64_t onsetNs, TOnsetSource source);
    // Whether a reported onset is before its card's paint by more than a clock's rounding (1 ms):
    // no time on this program's clock (a presentation clock misread), so the card counts from its
    // paint.
    static bool BeforeItsPaint(std::int64_t onsetNs, std::int64_t paintNs) { return onsetNs < paintNs - 1'000'000; }
    // Card i was due when it was shown (the card a round's frames are counted from).
    void SetDueAtOnset(std::size_t i);
    // The frame period the cards of `round` were paced in (0: none, on deadlines).
    void SetFramePeriod(int round, std::int64_t periodNs);
    std::int64_t FramePeriod(int round) const;
    // The frames card i was on screen, until the next card of its round: none for the last card
    // of a round, or without a frame period; 0 for a card not shown.
    std::optional<std::int64_t> FramesOnScreen(std::size_t i) const;
    TFrameReport FrameReport(int round) const;

    std::size_t Size() const { return count; }
    bool Empty() const { return count == 0; }
    TCardShow Show(std::size_t i) const;
    std::int64_t OriginNs() const { return origin; }

    // The memory the log holds, in bytes.
    std::size_t Bytes() const;

    // The columns of the cards as exported (Header, with what each holds), and a card's cells under
    // them: times as plain milliseconds since New with three decimals, no position for the target.
    static std::vector<TColumn> ExportColumns();
    std::vector<std::string> ExportRow(std::size_t i) const;
    // The header row and a row per card, as TTableWriter writes them.
    std::string Export(TTableFormat format) const;
    std::string TabSeparated() const { return Export(TTableFormat::TabSeparated); }
    std::string Csv() const { return Export(TTableFormat::Csv); }

    // Times since origin, in milliseconds with three decimals: "1234.567".
    static std::string SinceText(std::int64_t ns, std::int64_t originNs);

    // The bytes of one card's entry.
    static constexpr std::size_t EntryBytes = 24;

private:
    // The due time and the onset as offsets from the paint; a card whose offsets do not fit (a
    // stalled machine, a window hidden for seconds) keeps its times whole in `wide`.
    struct TEntry {
        std::int64_t paintNs;
        std::int32_t dueFromPaint;
        std::uint32_t onsetFromPaint;
        std::int32_t round;
        std::uint8_t position;
        std::uint8_t card;  // 0 for no card, else 13 x Suit + Rank
        std::uint8_t flags; // the source in bits 0-1, reported in bit 2, wide in bit 3
        std::uint8_t unused;
    };
    static_assert(sizeof(TEntry) == EntryBytes);
    struct TWide {
        std::size_t index;
        std::int64_t dueNs;
        std::int64_t onsetNs;
    };
    static constexpr std::size_t BlockCards = 4096; // 96 KiB a block

    TEntry &At(std::size_t i) { return blocks[i / BlockCards][i % BlockCards]; }
    const TEntry &At(std::size_t i) const { return blocks[i / BlockCards][i % BlockCards]; }
    void SetTimes(std::size_t i, std::int64_t dueNs, std::int64_t onsetNs);

    std::vector<std::unique_ptr<TEntry[]>> blocks;
    std::size_t count = 0;
    std::vector<TWide> wide;                           // by index
    std::vector<std::pair<int, std::int64_t>> periods; // by round
    std::int64_t origin = 0;
};

} // namespace game
