// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tcard.h"

#include <cstdint>
#include <string>

namespace game {

enum class TJudgement { CorrectCard, BadSuit, WrongCard };

// Background colour of the result line, as 0xRRGGBB.
enum class TEvalColour : std::uint32_t {
    Lime = 0x00FF00,
    Green = 0x008000,
    Yellow = 0xFFFF00,
    Red = 0xFF0000,
};

// The verdicts' texts.
constexpr const char *CorrectCardText = "Correct card";
constexpr const char *BadSuitText = "Correct rank, but wrong suit";
constexpr const char *WrongCardText = "Wrong card";

struct TVerdict {
    TJudgement judgement;
    std::int64_t points;
    TEvalColour colour;
    const char *text;
};

// Judges the card on show against the target; the zero record (no card on show yet) is a wrong card.
// rWrongCardFactor: 1.0 (Simple) or 2.0 (Double), multiplies the debits only.
// rBadSuitFactor: 0.5 (Half credit), -0.5 (Half debit), anything else (Normal).
TVerdict Judge(TCard current, TCard target, double rWrongCardFactor, double rBadSuitFactor);

// The verdict's words: "Correct card", "Correct rank, but wrong suit", "Wrong card".
const char *VerdictText(TJudgement judgement);

// "<verdict> - Score = <points>", a positive number with "+".
std::string ResultText(const TVerdict &verdict);

} // namespace game
