// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tcard.h"
#include "tsettings.h"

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
// The wrong-card rule multiplies the debits only; the credits, +10 and +5, are never multiplied.
TVerdict Judge(TCard current, TCard target, TWrongCard wrongCard, TBadSuit badSuit);

// The verdict's words: "Correct card", "Correct rank, but wrong suit", "Wrong card".
const char *VerdictText(TJudgement judgement);

// Points with their sign when positive: "+10", "-20", "0".
std::string SignedPoints(std::int64_t points);

// "<verdict> - Score = <points>", a positive number with "+".
std::string ResultText(const TVerdict &verdict);

} // namespace game
