// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace game {

// How a stop on a wrong card is debited: Simple -10, Double -20.
enum class TWrongCard { Simple, Double };
// How a stop on a card of the target's rank and another suit is scored: a full debit, half a
// debit, or half a credit.
enum class TBadSuit { Normal, HalfDebit, HalfCredit };
// Who plays the second seat: a person at the keyboard, or the computer at a level.
enum class TOpponent { Person, Beginner, Average, Good, Expert };
// The card pictures: the classic deck, a deck of four suit colours, or one in large print.
enum class TDeckStyle { Classic, FourColours, LargePrint };
// The card on show at its picture size, or at twice that size (drawn from the double-size pictures).
enum class TCardSize { Normal, Large };

// Everything the Settings menu chooses. The number of players and the opponent are taken over by
// the next New; the others at their next use (the deck at the next picture, the card size at once). The initial values
// are the program's defaults.
struct TSettings {
    std::int32_t iPlayers = 2; // 1 or 2
    TOpponent opponent = TOpponent::Person;
    TWrongCard wrongCard = TWrongCard::Double;
    TBadSuit badSuit = TBadSuit::Normal;
    std::int32_t iInterval = 500;          // milliseconds a card is on show
    TDeckStyle deck = TDeckStyle::Classic; // from the next card on
    TCardSize cardSize = TCardSize::Normal;

    // The designed factors: the debits' multiplier (1.0 Simple, 2.0 Double) and the bad suit's code
    // (-1.0 Normal, -0.5 Half debit, 0.5 Half credit).
    double rWrongCardFactor() const { return wrongCard == TWrongCard::Simple ? 1.0 : 2.0; }
    double rBadSuitFactor() const
    {
        return badSuit == TBadSuit::HalfCredit ? 0.5 : badSuit == TBadSuit::HalfDebit ? -0.5 : -1.0;
    }

    friend bool operator==(const TSettings &, const TSettings &) = default;
};

} // namespace game
