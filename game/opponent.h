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
// while it is under MinReactionMs. The rates are chances per card on show; learnRate is the chance,
// at each pass of the target, to take note of the card before it. A press is withheld when the card
// it answers is replaced more than a stop time before it; that time is normal (mean stopMs,
// deviation stopSigmaMs), drawn for each press.
struct TOpponentLevel {
    const char *id;       // the menu item's objectName is "mSettingsOpponent" followed by it
    const char *menuText; // the item's text, "Computer: good"
    const char *name;     // the name field's text, "Computer (good)"
    double muMs;
    double sigmaMs;
    double tauMs;
    double missRate;  // the target on show (or seen coming), no stop
    double rankRate;  // a card of the target's rank and another suit, a stop
    double otherRate; // any other card, a stop
    double learnRate; // the card before the target noted, at a pass of the target
    double stopMs;
    double stopSigmaMs;
};

// No reaction of the computer is faster.
constexpr double MinReactionMs = 150.0;

// The computer's levels in the order of TOpponent after Person, as the menu lists them. Another
// level is a value of TOpponent, one row here, and its two texts in the window's list of texts.
inline constexpr std::array<TOpponentLevel, 4> OpponentLevels{{
    {"Beginner", "Computer: beginner", "Computer (beginner)", 480, 60, 150, 0.15, 0.06, 0.005, 0.10, 260, 50},
    {"Average", "Computer: average", "Computer (average)", 380, 45, 100, 0.08, 0.04, 0.003, 0.45, 240, 40},
    {"Good", "Computer: good", "Computer (good)", 320, 35, 70, 0.04, 0.02, 0.001, 0.75, 220, 35},
    {"Expert", "Computer: expert", "Computer (expert)", 270, 25, 50, 0.02, 0.01, 0.0005, 0.95, 200, 30},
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
    // How long before a press a change of its card must come to withhold it (ns): never negative.
    std::int64_t DrawStopNs();
    // At a pass of the target: whether it took note of the card before.
    bool Learns();

private:
    const TOpponentLevel *level;
    TRandomEngine *random;
};

// The computer in a seat: its presses decided at the cards' onsets and not made yet, on the clock of
// the onsets. A press answers a card; a slow one may still be due when the next card is on show, and
// is judged against that card, as a slow person's is, unless that change came more than the press's
// stop time before it: then the press is withheld. The deck comes round in the same order, so at each
// pass of the target the computer may take note of the card before it (the predecessor); once noted,
// at a pace faster than its mu (a press on the target's own onset would mostly come late) it presses
// its reaction time after the predecessor's onset, answering the target seen coming. Such a press that
// comes before the target is judged against the predecessor.
class TComputerSeat {
public:
    TComputerSeat(const TOpponentLevel &level, TRandomEngine &random) : model(level, random) {}

    const TOpponentLevel &Level() const { return model.Level(); }

    // A round's target went on show: the deck was shuffled, the predecessor is to be found again.
    void TargetOnShow();
    // A card of the sequence went on show at onsetNs, to stay paceNs.
    void CardOnShow(TCard card, TCard target, std::int64_t onsetNs, std::int64_t paceNs);
    // The card that went on show at fromNs was on screen from toNs: its press, if one is due, moves
    // with it, as a person's reaction counts from what the screen shows, and so does the change it
    // made to a press of the card before.
    void OnsetMoved(std::int64_t fromNs, std::int64_t toNs);

    // The card before the target, once noted in this round.
    std::optional<TCard> Predecessor() const { return predecessor; }

    // The time of the next press; none while none is due.
    std::optional<std::int64_t> NextPressNs() const;
    // Removes the next press, which the game judges at its time; none while none is due.
    std::optional<std::int64_t> TakePress();

    // Forgets every press not made: the round paused or ended, or a new game opened. What it noted of
    // the deck's order stays for the round.
    void Cancel()
    {
        pending.clear();
        seenComing = false;
    }

private:
    struct TPress {
        std::int64_t atNs;
        std::int64_t onsetNs;             // of the card it was decided at
        std::uint64_t answers;            // the card it answers, counted by CardOnShow
        std::int64_t stopNs;              // a change of that card this long before the press withholds it
        std::optional<std::int64_t> gone; // when the card it answers was replaced
        bool Withheld() const { return gone && atNs - *gone > stopNs; }
    };
    TOpponentModel model;
    std::vector<TPress> pending; // sorted by time, earliest first
    std::uint64_t shown = 0;     // cards of the sequence on show since the seat was made
    std::optional<TCard> last;   // the card last on show in this round
    std::optional<TCard> predecessor;
    bool seenComing = false; // the card on show next is the target, decided at the predecessor
    void insert(const TPress &press);
};

} // namespace game
