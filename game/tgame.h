#pragma once

#include "reaction.h"
#include "tcard.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// A player's entries as typed into the window: the name and the stop key (UTF-8, empty = no key).
struct TPlayerEntry {
    std::string name;
    std::string key;
};

// The game of one window: its data model and its transitions. It reads no clock and owns no
// timer: bTimerEnabled and iTimerInterval say what the window's timer must do.
class TGame {
public:
    enum class TRound { Idle, Running, Paused };

    static constexpr const char *StartPhaseAction = "Stop the display\r\nfor the following card";
    static constexpr const char *SequenceAction = "Use your player key to stop\r\nthe display if the card appears";

    // Shows one picture by its number (a card face or the back). It may throw; the step that
    // failed and the steps after it are then skipped.
    std::function<void(int pictureNumber)> showPicture;

    // Settings, read at their next use.
    std::int32_t iInterval = 500;
    double rWrongCardFactor = 2.0;
    double rBadSuitFactor = -1.0;

    // The round.
    std::int32_t iPlayers = 0;
    std::int32_t iCardPos = 0; // the next position of the sequence, 1..52 (53 just after 52)
    std::string sPhase;        // "start" until the target was shown, then "seq"
    bool bRunning = false;     // reactions are accepted
    TDeck aDeck;
    TCard cTarget;
    TCard cCurrent; // the card last shown in the sequence
    TRound round = TRound::Idle;

    // What the window shows.
    std::string sAction;
    std::string sEval;
    std::optional<TEvalColour> evalColour; // none: the default background
    std::int64_t iScore1 = 0;
    std::int64_t iScore2 = 0;

    // What the window's timer does.
    bool bTimerEnabled = false;
    std::int32_t iTimerInterval = 0;

    // Opens a game. Every step is done even when the card back cannot be shown;
    // that failure is rethrown at the end.
    void New(bool onePlayer);

    // The one button: Start, Pause or Resume, as the caption says.
    void StartClick();
    const char *Caption() const;

    // One tick of the timer; does nothing while the timer is disabled. A card that cannot be
    // shown pauses the round, so that Resume tries the same step again, and is rethrown.
    void Tick();

    // A typed character. Returns whether it was a player's key and was judged.
    bool React(const std::string &typed, const TPlayerEntry &player1, const TPlayerEntry &player2);

private:
    void TickStartPhase();
    void TickSequence();
    void Pause();
    void ShowCard(TCard card);
};
