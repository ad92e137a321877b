// SPDX-License-Identifier: GPL-3.0-or-later
#include "tgame.h"

#include "deck.h"
#include "pictures.h"
#include "random.h"

namespace game {

void TGame::New()
{
    round = TRound::Idle;
    players = current.iPlayers == 1 ? 1 : 2;
    log.Clear();
    rounds = 0;
    InitDeck(deck);
    score1 = 0;
    score2 = 0;
    eval.reset();
}

void TGame::StartClick()
{
    if (round == TRound::Running) {
        round = TRound::Paused;
        return;
    }
    if (round == TRound::Idle) {
        phase = "start";
        ++rounds;
        shown = TCard{}; // a new round has shown no card yet
        shownOnset.reset();
        timerInterval = 1;
    }
    eval.reset();
    round = TRound::Running;
}

std::optional<TStep> TGame::ProposeTick() const
{
    if (round != TRound::Running)
        return std::nullopt;
    TStep step;
    step.deck = deck;
    step.target = target;
    if (phase == "start") {
        ShuffleDeck(step.deck);
        step.target = step.deck[1];
        step.picture = CardPictureNumber(step.target);
        SwapCards(step.deck, 1, random(TDeck::Size - 1) + 2);
        step.cardPos = 1;
        step.interval = 2 * current.iInterval;
        step.action = StartPhaseAction;
        return step;
    }
    const std::int32_t pos = cardPos > TDeck::Size ? 1 : cardPos;
    step.current = deck[pos];
    step.picture = CardPictureNumber(deck[pos]);
    step.cardPos = pos + 1;
    step.interval = current.iInterval;
    step.action = SequenceAction;
    return step;
}

void TGame::CommitTick(const TStep &step, std::int64_t onsetNs)
{
    if (round != TRound::Running)
        return;
    deck = step.deck;
    target = step.target;
    if (step.current) {
        shown = *step.current;
        shownOnset = onsetNs;
    } else {
        targetOnset = onsetNs;
    }
    cardPos = step.cardPos;
    timerInterval = step.interval;
    action = step.action;
    phase = "seq";
}

void TGame::FailTick()
{
    if (round == TRound::Running)
        round = TRound::Paused;
}

std::optional<int> TGame::UpcomingPicture() const
{
    if (round == TRound::Idle || phase != "seq")
        return std::nullopt;
    return CardPictureNumber(deck[cardPos > TDeck::Size ? 1 : cardPos]);
}

std::optional<TStop> TGame::React(const std::string &typed, const TPlayerEntry &player1, const TPlayerEntry &player2,
                                  std::optional<std::int64_t> pressNs)
{
    if (!bRunning())
        return std::nullopt;
    const bool isPlayer1 = !player1.key.empty() && typed == player1.key;
    const bool isPlayer2 = !player2.key.empty() && typed == player2.key;
    if (!isPlayer1 && !isPlayer2)
        return std::nullopt;
    return Press(isPlayer1 ? 1 : 2, (isPlayer1 ? player1 : player2).name, pressNs);
}

std::optional<TStop> TGame::Press(int player, const std::string &name, std::optional<std::int64_t> pressNs)
{
    if (!bRunning() || (player != 1 && player != 2))
        return std::nullopt;
    const TVerdict verdict = Judge(shown, target, current.wrongCard, current.badSuit);
    (player == 1 ? score1 : score2) += verdict.points;
    if (verdict.points == 10) {
        round = TRound::Idle;
        action.clear();
    }
    std::optional<std::int64_t> reaction;
    if (pressNs && shownOnset)
        reaction = *pressNs - *shownOnset;
    eval = TEval{name, verdict, reaction};
    const TStop stop{rounds, player, shown, target, verdict, reaction};
    log.Add(stop, name);
    return stop;
}

TView TGame::View() const
{
    const char *caption = round == TRound::Idle ? "Start" : round == TRound::Running ? "Pause" : "Resume";
    TView view{caption, action, std::string(), std::nullopt, score1, score2, bTimerEnabled(), timerInterval, eval};
    if (eval) {
        view.sEval = eval->Text();
        view.evalColour = eval->verdict.colour;
    }
    return view;
}

} // namespace game
