// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cardlog.h"
#include "opponent.h"
#include "reaction.h"
#include "reactionlog.h"
#include "tcard.h"
#include "tsettings.h"
#include "tstop.h"

#include <cstdint>
#include <optional>
#include <string>

namespace game {

// A player's entries as typed into the window: the name and the stop key (UTF-8, empty = no key).
struct TPlayerEntry {
    std::string name;
    std::string key;
};

// The result line of the last reaction in its parts: who stopped, as named then, and the verdict.
struct TEval {
    std::string sName;
    TVerdict verdict;
    std::optional<std::int64_t> reactionNs; // of the stop: none without a card on show or a press time

    // "<name>: <verdict> - Score = <points>"
    std::string Text() const { return sName + ": " + ResultText(verdict); }
};

// What the window shows, derived from the game's state; the window renders it after each handler.
// Its texts are the game's English ones; a window that speaks another language words them itself.
struct TView {
    const char *caption;                   // of the one button: "Start", "Pause" or "Resume"
    std::string sAction;                   // the two-line instruction
    std::string sEval;                     // the result line of the last reaction
    std::optional<TEvalColour> evalColour; // its background; none: the default one
    std::int64_t iScore1;
    std::int64_t iScore2;
    bool bTimerEnabled;                          // whether the pacer runs
    std::int32_t iTimerInterval;                 // the interval it must have, in milliseconds
    std::int32_t iTimerMultiple;                 // that many display times (the target's wait: 2)
    std::optional<TEval> eval;                   // the result line in its parts; none while it is empty
    std::optional<std::int64_t> opponentPressNs; // when the computer presses next; none: no press due
};

// What one tick would do, worked out by TGame::ProposeTick and applied by TGame::CommitTick once its
// picture is on show. Nothing of the game changes until then.
class TStep {
public:
    int PictureNumber() const { return picture; }
    // The instruction the tick shows with its card.
    const char *Action() const { return action; }

private:
    friend class TGame;
    int picture = 0;
    TDeck deck;
    TCard target;
    std::optional<TCard> current; // the sequence's card; the target's tick leaves cCurrent as it is
    std::int32_t cardPos = 0;
    std::int32_t interval = 0;
    const char *action = "";
};

// The game of one window: a state machine whose state only its transitions write. It reads no clock,
// owns no timer and shows no picture: the view says what the pacer must do, and a tick's step says
// which picture it needs before the game commits it.
class TGame {
public:
    enum class TRound { Idle, Running, Paused };
    // Why a round paused by itself: it did not, the player could not see the cards, or the
    // keyboard went to another program.
    enum class TPauseReason { None, Hidden, KeyboardLost };

    static constexpr const char *StartPhaseAction = "Stop the display\r\nfor the following card";
    static constexpr const char *SequenceAction = "Use your player key to stop\r\nthe display if the card appears";
    static constexpr const char *HiddenAction = "Paused: the window was hidden";
    static constexpr const char *KeyboardLostAction = "Paused: the window lost the keyboard";

    void SetSettings(const TSettings &settings) { current = settings; }
    const TSettings &Settings() const { return current; }

    // Opens a game at nowNs with the settings' number of players and opponent: the round stops, the
    // deck is put in order, the scores, the result line, the log of stops and the log of cards are
    // emptied, a computer's presses forgotten. The window then shows the card back; a back that
    // cannot be shown changes nothing here.
    void New(std::int64_t nowNs = 0);

    // The one button: Start, Pause or Resume, as the caption says.
    void StartClick();

    // The step of the next tick, or none while the pacer is stopped (a late tick does nothing). In
    // the start phase the step holds the shuffled deck and the hidden target, drawn here.
    std::optional<TStep> ProposeTick() const;
    // The step's picture was painted by paintNs (on the monotonic clock), for a tick due at dueNs
    // (none: at the paint): the step becomes the game's state, and its card is logged with a new
    // serial and the paint as its provisional onset.
    void CommitTick(const TStep &step, std::int64_t paintNs, std::optional<std::int64_t> dueNs = std::nullopt);
    // The serial of the card last logged; 0 before the first.
    std::uint64_t LastCardSerial() const { return serial; }
    // The presentation clock's onset of a logged card. A serial from before New, or not given yet,
    // changes nothing; an onset before the card's paint counts as the paint. `anchor`: the round's
    // frames are counted from this card, due when it was shown. A card of the round under way that
    // was not shown pauses the round by itself (PauseBySelf with TPauseReason::Hidden).
    void CardOnset(std::uint64_t serial, std::int64_t onsetNs, TOnsetSource source, bool anchor = false);
    // A running round pauses as Pause does, and the instruction says why until Resume. Nothing
    // when no round runs or for TPauseReason::None.
    void PauseBySelf(TPauseReason reason);
    // The frame period the round under way is paced in (0: on deadlines), for its log of cards.
    void SetFramePeriod(std::int64_t periodNs) { cards.SetFramePeriod(rounds, periodNs); }
    TPauseReason PauseReason() const { return pauseReason; }
    // The step's picture could not be shown: the round pauses, so that Resume tries that tick again.
    void FailTick();

    // The picture that the next tick will ask for, when it is known before that tick (in the
    // sequence phase); the window may decode it ahead.
    std::optional<int> UpcomingPicture() const;

    // A typed character, pressed at pressNs on the clock of the onsets: the judged stop of the player
    // whose key it is (player 1 tested first), or none when it was no player's key or no round runs.
    std::optional<TStop> React(const std::string &typed, const TPlayerEntry &player1, const TPlayerEntry &player2,
                               std::optional<std::int64_t> pressNs = std::nullopt);
    // A stop of the player in that seat (1 or 2), named as given, whatever filled the seat: a key or
    // the computer. Logged, scored; none while no round runs. Judged against the card of the sequence
    // on screen at pressNs and timed from that card's onset, so never negative: a press after a
    // card's paint but before its onset is the previous card's. Once the presentation clock has
    // reported a real onset ("screen" or "vblank"), a card whose report has not come yet is not on
    // screen for a press within ReportWaitNs of its paint (its frame is still to come, and a press so
    // soon after a card answers the previous one); after that it counts from its paint. Where no real
    // onset is ever reported, the paint is the onset. Without pressNs: the card last shown, untimed.
    std::optional<TStop> Press(int player, const std::string &name, std::optional<std::int64_t> pressNs);

    // The computer's next press, made at its own time in seat 2 under that name and judged as
    // Press judges; none when no press is due.
    std::optional<TStop> OpponentPress(const std::string &name);
    // The computer in seat 2 since New, when the settings chose one and two players; else nullptr.
    const TOpponentLevel *Opponent() const { return computer ? &computer->Level() : nullptr; }

    // The judged stops since New.
    const TReactionLog &Log() const { return log; }

    TView View() const;

    // The longest a report may follow its paint: more than a compositor takes (2 frames at 30 Hz: 67 ms).
    static constexpr std::int64_t ReportWaitNs = 100'000'000;

    TRound Round() const { return round; }
    bool bRunning() const { return round == TRound::Running; } // reactions are accepted
    bool bTimerEnabled() const { return round == TRound::Running; }
    std::int32_t iPlayers() const { return players; }
    std::int32_t Rounds() const { return rounds; }      // started since New
    std::int32_t iCardPos() const { return cardPos; }   // the next position, 1..52 (53 just after 52)
    const std::string &sPhase() const { return phase; } // "start" until the target was shown, then "seq"
    const TDeck &aDeck() const { return deck; }
    TCard cTarget() const { return target; }
    TCard cCurrent() const { return shown; } // the card last shown in the sequence
    // When cCurrent and the target went on show; none before the first card of a round.
    std::optional<std::int64_t> CurrentOnsetNs() const { return shownOnset; }
    std::optional<std::int64_t> TargetOnsetNs() const { return targetOnset; }
    // Every card shown since New.
    const TCardLog &Cards() const { return cards; }
    // The logged card of that serial; none from before New or not logged yet.
    std::optional<TCardShow> CardShowOf(std::uint64_t cardSerial) const
    {
        if (cardSerial <= serialBase || cardSerial > serial)
            return std::nullopt;
        return cards.Show(cardSerial - serialBase - 1);
    }

private:
    void CancelOpponent()
    {
        if (computer)
            computer->Cancel();
    }

    // The card of the sequence on screen at a press, how long after its onset the press came, and how
    // that onset is known; no card (the zero record, untimed) before the round's first.
    struct TOnScreen {
        TCard card;
        std::optional<std::int64_t> reactionNs;
        TOnsetSource source = TOnsetSource::Paint;
    };
    TOnScreen OnScreenAt(std::optional<std::int64_t> pressNs) const;

    TSettings current;
    TRound round = TRound::Idle;
    std::int32_t players = 0;
    std::int32_t rounds = 0;
    std::int32_t cardPos = 0;
    std::string phase;
    TDeck deck;
    TCard target;
    TCard shown;
    std::optional<std::int64_t> shownOnset;
    std::optional<std::int64_t> targetOnset;
    std::int32_t timerInterval = 0;
    std::string action;
    TPauseReason pauseReason = TPauseReason::None;
    std::optional<TEval> eval;
    std::int64_t score1 = 0;
    std::int64_t score2 = 0;
    TReactionLog log;
    // Its presses are due only while a round runs: pausing, failing a tick and ending the round
    // forget them.
    std::optional<TComputerSeat> computer;
    TCardLog cards;
    std::uint64_t serial = 0;     // of the card last logged, counted over the game object's life
    std::uint64_t serialBase = 0; // the last serial before New: the log's first card has the next
    std::uint64_t shownSerial = 0;
    std::uint64_t targetSerial = 0;
    std::uint64_t runSerial = 0; // the last card logged before the round last started or resumed
    bool onsetsReported = false; // a real onset came: reports are to be waited for
};

} // namespace game
