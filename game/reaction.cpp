// SPDX-License-Identifier: GPL-3.0-or-later
#include "reaction.h"

#include <cmath>

namespace game {

// Judges a press by comparing the card on show with the target, and turns the verdict into points,
// a colour and words. Judge tests the full match first, then the rank, and what is left is a wrong
// card.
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
    // Reached by a wrong card, and by a value outside the enum, so there is a text in either case.
    return WrongCardText;
}

TVerdict Judge(TCard current, TCard target, TWrongCard wrongCard, TBadSuit badSuit)
{
    // Only the wrong-card rule is set in this temporary, so the factor's arithmetic stays in
    // TSettings.
    const double rWrongCardFactor = TSettings{.wrongCard = wrongCard}.rWrongCardFactor();
    const auto make = [](TJudgement j, double points, TEvalColour colour, const char *text) {
        return TVerdict{j, std::llround(points), colour, text};
    };
    // Before the first card of a round nothing is on show: any press is wrong, whatever the target.
    const bool cardOnShow = current != TCard{};
    if (cardOnShow && current == target)
        return make(TJudgement::CorrectCard, 10.0, TEvalColour::Lime, CorrectCardText);
    // The full match has returned already, so an equal rank here means another suit.
    if (cardOnShow && current.Rank == target.Rank) {
        switch (badSuit) {
        case TBadSuit::HalfCredit:
            return make(TJudgement::BadSuit, 5.0, TEvalColour::Green, BadSuitText);
        case TBadSuit::HalfDebit:
            return make(TJudgement::BadSuit, -5.0 * rWrongCardFactor, TEvalColour::Yellow, BadSuitText);
        case TBadSuit::Normal:
            // Leaves the switch for the full debit below: the points of a wrong card, but with the
            // bad-suit judgement and text.
            break;
        }
        return make(TJudgement::BadSuit, -10.0 * rWrongCardFactor, TEvalColour::Red, BadSuitText);
    }
    return make(TJudgement::WrongCard, -10.0 * rWrongCardFactor, TEvalColour::Red, WrongCardText);
}

std::string SignedPoints(std::int64_t points)
{
    // to_string writes the minus itself, so only the plus is added.
    std::string text = points > 0 ? "+" : "";
    text += std::to_string(points);
    return text;
}

std::string ResultText(const TVerdict &verdict)
{
    return std::string(verdict.text) + " - Score = " + SignedPoints(verdict.points);
}

} // namespace game
