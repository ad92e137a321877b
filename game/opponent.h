// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "random.h"
#include "tcard.h"
#include "tsettings.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace game {

// A level of the computer opponent: how the window names it, and how it reacts. A reaction time is
// ex-Gaussian (a normal of mean mu and deviation sigma, plus an exponential of mean tau), drawn again
// while it is under MinReactionMs. The rates are chances per card on show.
struct TOpponentLevel {
    const char *id;       // the menu item's objectName is "mSettingsOpponent" followed by it
    const char *menuText; // the item's text, "Computer: good"
    const char *name;     // the name field's text, "Computer (good)"
    double muMs;
    double sigmaMs;
    double tauMs;
    double missRate;  // the target on show, no stop
    double rankRate;  // a card of the target's rank and another suit, a stop
    double otherRate; // any other card, a stop
};

// No reaction of the computer is faster.
constexpr double MinReactionMs = 150.0;

// The computer's levels in the order of TOpponent after Person, as the menu lists them. Another
// level is a value of TOpponent, one row here, and its two texts in the window's list of texts.
inline constexpr std::array<TOpponentLevel, 4> OpponentLevels{{
    {"Beginner", "Computer: beginner", "Computer (beginner)", 480, 60, 150, 0.15, 0.06, 0.005},
    {"Average", "Computer: average", "Computer (average)", 380, 45, 100, 0.08, 0.04, 0.003},
    {"Good", "Computer: good", "Computer (good)", 320, 35, 70, 0.04, 0.02, 0.001},
    {"Expert", "Computer: expert", "Computer (expert)", 270, 25, 50, 0.02, 0.01, 0.0005},
}};

// The row of a computer opponent; nullptr for a person.
const TOpponentLevel *OpponentLevel(TOpponent opponent);

// The computer's decisions, drawn from a generator it is given (the program's OpponentRandom(), or
// a test's own).
class TOpponentModel {
public:
    TOpponentModel(const TOpponentLevel &level, TRandomEngine &random) : level(&level), random(&random) {}

    const TOpponentLevel &Level() const { return *level; }

    // At the onset of a card of the sequence: whether it stops on it, and if so how long after the
    // onset it presses (ns).
    std::optional<std::int64_t> Decide(TCard card, TCard target);

    // One reaction time of the level, in ns: never under MinReactionMs.
    std::int64_t DrawReactionNs();

private:
    const TOpponentLevel *level;
    TRandomEngine *random;
};

// The computer in a seat: its presses decided at the cards' onsets and not made yet, on the clock of
// the onsets. Each card is decided on its own, so a slow press may still be due when the next card
// is on show; it is judged against that card, as a slow person's is.
class TComputerSeat {
public:
    TComputerSeat(const TOpponentLevel &level, TRandomEngine &random) : model(level, random) {}

    const TOpponentLevel &Level() const { return model.Level(); }

    // A card of the sequence went on show at onsetNs.
    void CardOnShow(TCard card, TCard target, std::int64_t onsetNs);
    // The card that went on show at fromNs was on screen from toNs: its press, if one is due, moves
    // with it, as a person's reaction counts from what the screen shows.
    void OnsetMoved(std::int64_t fromNs, std::int64_t toNs);

    // The time of the next press; none while none is due.
    std::optional<std::int64_t> NextPressNs() const;
    // Removes the next press, which the game judges at its time; none while none is due.
    std::optional<std::int64_t> TakePress();

    // Forgets every press not made: the round paused or ended, or a new game opened.
    void Cancel() { pending.clear(); }

private:
    struct TPress {
        std::int64_t atNs;
        std::int64_t onsetNs; // of the card it answers
    };
    TOpponentModel model;
    std::vector<TPress> pending; // sorted by time, earliest first
    void insert(const TPress &press);
};

} // namespace game
