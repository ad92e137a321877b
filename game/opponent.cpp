// SPDX-License-Identifier: GPL-3.0-or-later
#include "opponent.h"

#include <algorithm>
#include <cmath>

namespace game {

// Plays the computer's side: at a card's onset the model decides by chance whether to press and
// how long after, and the seat queues the press at onset plus delay. The queue stays sorted by
// press time, so the next press is at its front. CardOnShow must come before OnsetMoved for the
// same card, as the press is found by its old onset.
static_assert(OpponentLevels.size() == std::size_t(TOpponent::Expert), "one row for each computer of TOpponent");

const TOpponentLevel *OpponentLevel(TOpponent opponent)
{
    // The levels follow from value 1, so 1 reads the table's first row; a value past the table
    // gives nullptr as well.
    const auto row = std::size_t(opponent);
    return row == 0 || row > OpponentLevels.size() ? nullptr : &OpponentLevels[row - 1];
}

std::optional<std::int64_t> TOpponentModel::Decide(TCard card, TCard target)
{
    const double chance = card == target             ? 1.0 - level->missRate
                          : card.Rank == target.Rank ? level->rankRate
                                                     : level->otherRate;
    // The draw lies in [0, 1), so a chance of 0 never presses and a chance of 1 always does.
    if (std::uniform_real_distribution<double>(0.0, 1.0)(*random) >= chance)
        return std::nullopt;
    return DrawReactionNs();
}

std::int64_t TOpponentModel::DrawReactionNs()
{
    std::normal_distribution<double> normal(level->muMs, level->sigmaMs);
    std::exponential_distribution<double> exponential(1.0 / level->tauMs);
    // Starting under the floor makes the loop draw at least once.
    double ms = 0.0;
    // A draw under the floor is drawn again; with the levels' figures one in many thousands is.
    for (int attempt = 0; attempt < 1000 && ms < MinReactionMs; ++attempt)
        ms = normal(*random) + exponential(*random);
    // If every attempt fell short, the floor itself is the result.
    return std::llround(std::max(ms, MinReactionMs) * 1e6);
}

void TComputerSeat::CardOnShow(TCard card, TCard target, std::int64_t onsetNs)
{
    if (const std::optional<std::int64_t> delay = model.Decide(card, target))
        insert(TPress{onsetNs + *delay, onsetNs});
}

void TComputerSeat::OnsetMoved(std::int64_t fromNs, std::int64_t toNs)
{
    // No match means that the card drew no press or that its press was taken or cancelled.
    const auto moved =
        std::find_if(pending.begin(), pending.end(), [fromNs](const TPress &p) { return p.onsetNs == fromNs; });
    if (moved == pending.end())
        return;
    // Copied before the erase, which invalidates the iterator, and inserted anew because the order
    // may change. An onset moved from 1000 to 1016 takes a press at 1300 to 1316.
    const TPress press{moved->atNs + (toNs - fromNs), toNs};
    pending.erase(moved);
    insert(press);
}

void TComputerSeat::insert(const TPress &press)
{
    // upper_bound puts a press behind those of equal time, so ties keep the order of insertion.
    pending.insert(std::upper_bound(pending.begin(), pending.end(), press.atNs,
                                    [](std::int64_t at, const TPress &p) { return at < p.atNs; }),
                   press);
}

std::optional<std::int64_t> TComputerSeat::NextPressNs() const
{
    if (pending.empty())
        return std::nullopt;
    return pending.front().atNs;
}

std::optional<std::int64_t> TComputerSeat::TakePress()
{
    const std::optional<std::int64_t> next = NextPressNs();
    if (next)
        pending.erase(pending.begin());
    return next;
}

} // namespace game
