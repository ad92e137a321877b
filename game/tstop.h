// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "onsetsource.h"
#include "reaction.h"
#include "tcard.h"

#include <cstdint>
#include <optional>

namespace game {

// No person sees a card and answers faster: a correct stop sooner after the onset was anticipated.
constexpr std::int64_t AnticipationNs = 100'000'000;

// A judged stop: who stopped, on which card, against which target, the verdict, how long after the
// card's onset the key was pressed (none when no card of the sequence was on show, or the press has
// no time), and how that onset is known.
struct TStop {
    int round;  // of the game, counted from 1 by the Starts since New
    int player; // 1 or 2
    TCard current;
    TCard target;
    TVerdict verdict;
    std::optional<std::int64_t> reactionNs;
    TOnsetSource source = TOnsetSource::Paint;

    bool Anticipated() const
    {
        return verdict.judgement == TJudgement::CorrectCard && reactionNs && *reactionNs < AnticipationNs;
    }
};

} // namespace game
