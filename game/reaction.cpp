// SPDX-License-Identifier: GPL-3.0-or-later
#include "reaction.h"

#include <cmath>

namespace game {

const char *VerdictText(TJudgement judgement)
{
    switch (judgement) {
    case TJudgement::CorrectCard:
        return CorrectCardText;
    case TJudgement::BadSuit:
        return BadSuitText;
    case TJudgement::WrongCard:
        break;
    }
    return WrongCardText;
}

TVerdict Judge(TCard current, TCard target, double rWrongCardFactor, double rBadSuitFactor)
{
    const auto make = [](TJudgement j, double points, TEvalColour colour, const char *text) {
        return TVerdict{j, std::llround(points), colour, text};
    };
    // Before the first card of a round nothing is on show: any press is wrong, whatever the target.
    const bool cardOnShow = current != TCard{};
    if (cardOnShow && current == target)
        return make(TJudgement::CorrectCard, 10.0, TEvalColour::Lime, CorrectCardText);
    if (cardOnShow && current.Rank == target.Rank) {
        if (rBadSuitFactor == 0.5)
            return make(TJudgement::BadSuit, 5.0, TEvalColour::Green, BadSuitText);
        if (rBadSuitFactor == -0.5)
            return make(TJudgement::BadSuit, -5.0 * rWrongCardFactor, TEvalColour::Yellow, BadSuitText);
        return make(TJudgement::BadSuit, -10.0 * rWrongCardFactor, TEvalColour::Red, BadSuitText);
    }
    return make(TJudgement::WrongCard, -10.0 * rWrongCardFactor, TEvalColour::Red, WrongCardText);
}

std::string ResultText(const TVerdict &verdict)
{
    return std::string(verdict.text) + " - Score = " + (verdict.points > 0 ? "+" : "") + std::to_string(verdict.points);
}

} // namespace game
