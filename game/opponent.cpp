// SPDX-License-Identifier: GPL-3.0-or-later
#include "opponent.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

namespace {
// Turns cards going on show into timed presses of the computer. The model draws whether to press
// and after how long; the seat keeps the results sorted by time until they are taken or cancelled.
// CardOnShow has to be called once per card in order, because it counts the cards, marks the
// presses whose card was replaced and carries a decision made at the predecessor over to the next
// card. OnsetMoved finds a press by its exact onset, so it needs the value last given for that
// card.
constexpr std::int64_t kNeverStops = std::numeric_limits<std::int64_t>::max();
}

static_assert(OpponentLevels.size() == std::size_t(TOpponent::Expert), "one row for each computer of TOpponent");

const TOpponentLevel *OpponentLevel(TOpponent opponent)
{
    // Row 0 of the table belongs to value 1: Expert is 4 and gets OpponentLevels[3], while 0 has
    // no row.
    const auto row = std::size_t(opponent);
    return row == 0 || row > OpponentLevels.size() ? nullptr : &OpponentLevels[row - 1];
}

std::optional<std::int64_t> TOpponentModel::Decide(TCard card, TCard target)
{
    // The whole card is compared first, since the target also matches its own rank. For Good the
    // chances are 0.96, 0.02 and 0.001.
    const double chance = card == target             ? 1.0 - level->missRate
                          : card.Rank == target.Rank ? level->rankRate
                                                     : level->otherRate;
    if (std::uniform_real_distribution<double>(0.0, 1.0)(*random) >= chance)
        return std::nullopt;
    return DrawReactionNs();
}

std::int64_t TOpponentModel::DrawReactionNs()
{
    std::normal_distribution<double> normal(level->muMs, level->sigmaMs);
    std::exponential_distribution<double> exponential(1.0 / level->tauMs);
    // Starting under the floor forces at least one draw; if 1000 draws all fall short, the max
    // below still returns 150 ms.
    double ms = 0.0;
    // A draw under the floor is drawn again; with the levels' figures one in many thousands is.
    for (int attempt = 0; attempt < 1000 && ms < MinReactionMs; ++attempt)
        ms = normal(*random) + exponential(*random);
    return std::llround(std::max(ms, MinReactionMs) * 1e6);
}

bool TOpponentModel::Learns()
{
    return std::uniform_real_distribution<double>(0.0, 1.0)(*random) < level->learnRate;
}

std::int64_t TOpponentModel::DrawStopNs()
{
    const double ms = std::normal_distribution<double>(level->stopMs, level->stopSigmaMs)(*random);
    return std::llround(std::max(ms, 0.0) * 1e6);
}

void TComputerSeat::TargetOnShow()
{
    last.reset();
    predecessor.reset();
    seenComing = false;
}

void TComputerSeat::CardOnShow(TCard card, TCard target, std::int64_t onsetNs, std::int64_t paceNs)
{
    ++shown;
    // A press answering card 7 is marked when the count reaches 8. One planned at card 7 for card
    // 8 is marked at 9.
    for (TPress &press : pending)
        if (press.answers + 1 == shown)
            press.gone = onsetNs;
    // Withheld presses long past: no later report of an onset brings them back.
    std::erase_if(pending, [onsetNs](const TPress &p) { return p.Withheld() && p.atNs < onsetNs - 1'000'000'000; });
    const bool decidedBefore = seenComing;
    seenComing = false;
    if (predecessor && card == *predecessor && double(paceNs) < model.Level().muMs * 1e6) {
        // Set before the draw, so a miss here also counts as the decision on the target: the next
        // card gets no second chance.
        seenComing = true;
        if (const std::optional<std::int64_t> delay = model.Decide(target, target))
            insert(TPress{onsetNs + *delay, onsetNs, shown + 1, model.DrawStopNs(), std::nullopt});
    } else if (!decidedBefore) {
        // A press that answers the card itself is not held back: only a press planned ahead of
        // the card it aims at races the change of card.
        if (const std::optional<std::int64_t> delay = model.Decide(card, target))
            insert(TPress{onsetNs + *delay, onsetNs, shown, kNeverStops, std::nullopt});
    }
    // Comes after the decision, so a noted card is first used on the next pass. If the target
    // opens the sequence, last is empty and nothing can be noted.
    if (card == target && !predecessor && last && model.Learns())
        predecessor = last;
    last = card;
}

void TComputerSeat::OnsetMoved(std::int64_t fromNs, std::int64_t toNs)
{
    for (TPress &press : pending)
        if (press.gone == fromNs)
            press.gone = toNs;
    const auto moved =
        std::find_if(pending.begin(), pending.end(), [fromNs](const TPress &p) { return p.onsetNs == fromNs; });
    if (moved == pending.end())
        return;
    // Taken out and inserted again because its time changes and the list must stay sorted: an
    // onset moved from 1000 to 1016 turns a press at 1300 into 1316.
    TPress press = *moved;
    press.atNs += toNs - fromNs;
    press.onsetNs = toNs;
    pending.erase(moved);
    insert(press);
}

void TComputerSeat::insert(const TPress &press)
{
    pending.insert(std::upper_bound(pending.begin(), pending.end(), press.atNs,
                                    [](std::int64_t at, const TPress &p) { return at < p.atNs; }),
                   press);
}

std::optional<std::int64_t> TComputerSeat::NextPressNs() const
{
    const auto next = std::find_if(pending.begin(), pending.end(), [](const TPress &p) { return !p.Withheld(); });
    if (next == pending.end())
        return std::nullopt;
    return next->atNs;
}

std::optional<std::int64_t> TComputerSeat::TakePress()
{
    // Withheld presses are skipped here but stay listed until then, as a corrected onset can still
    // change whether they are withheld.
    const auto next = std::find_if(pending.begin(), pending.end(), [](const TPress &p) { return !p.Withheld(); });
    if (next == pending.end())
        return std::nullopt;
    const std::int64_t at = next->atNs;
    pending.erase(pending.begin(), next + 1); // the withheld presses before it are past
    return at;
}

} // namespace game
