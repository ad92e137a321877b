// SPDX-License-Identifier: GPL-3.0-or-later
#include "tgame.h"

#include "deck.h"
#include "pictures.h"
#include "random.h"

namespace game {

// Runs the game as rounds that are idle, running or paused. ProposeTick works out the next picture
// without touching the game's fields, and CommitTick applies it with its paint time; FailTick
// pauses instead and leaves the step unapplied. A commit adds one entry to the show list and one
// to serial, by which CardOnset later corrects that card's onset. Presses of people and computer
// meet in Press, which judges them against the card those onsets put on screen at the press time.
// New empties the list but lets serial run on, so serialBase marks where the new game begins.
void TGame::New(std::int64_t nowNs)
{
    cards.Clear(nowNs);
    serialBase = serial;
    round = TRound::Idle;
    pauseReason = TPauseReason::None;
    players = current.iPlayers == 1 ? 1 : 2;
    computer.reset();
    if (const TOpponentLevel *level = OpponentLevel(current.opponent); level && players == 2)
        computer.emplace(*level, OpponentRandom());
    log.Clear();
    rounds = 0;
    InitDeck(deck);
    score1 = 0;
    score2 = 0;
    eval.reset();
}

void TGame::StartClick()
{
    pauseReason = TPauseReason::None;
    if (round == TRound::Running) {
        round = TRound::Paused;
        CancelOpponent();
        return;
    }
    // Only an idle game starts a round here; a paused one keeps its phase, deck and position and
    // simply runs on.
    if (round == TRound::Idle) {
        phase = "start";
        ++rounds;
        shown = TCard{}; // a new round has shown no card yet
        shownOnset.reset();
        shownSerial = 0; // nor will a late report of the last round's cards pass for its own
        targetSerial = 0;
        timerInterval = 1;
    }
    eval.reset();
    round = TRound::Running;
    runSerial = serial;
}

std::optional<TStep> TGame::ProposeTick() const
{
    if (round != TRound::Running)
        return std::nullopt;
    TStep step;
    step.deck = deck;
    step.target = target;
    if (phase == "start") {
        // Shuffles the copy in the step, so the game's deck is unchanged until the commit. The
        // random generator does advance, even if the step is dropped.
        ShuffleDeck(step.deck);
        step.target = step.deck[1];
        step.picture = CardPictureNumber(step.target);
        // random(51) gives 0..50, so the target moves to one of positions 2..52 and is never the
        // first card of the sequence.
        SwapCards(step.deck, 1, random(TDeck::Size - 1) + 2);
        step.cardPos = 1;
        step.interval = 2 * current.iInterval;
        step.action = StartPhaseAction;
        return step;
    }
    // After position 52 the stored position is 53, which wraps to 1 here; the deck comes round
    // unshuffled.
    const std::int32_t pos = cardPos > TDeck::Size ? 1 : cardPos;
    step.current = deck[pos];
    step.picture = CardPictureNumber(deck[pos]);
    step.cardPos = pos + 1;
    step.interval = current.iInterval;
    step.action = SequenceAction;
    return step;
}

void TGame::CommitTick(const TStep &step, std::int64_t paintNs, std::optional<std::int64_t> dueNs)
{
    if (round != TRound::Running)
        return;
    // Position 0 marks the target's own showing. For other cards step.cardPos is already the next
    // position, hence the minus 1.
    const int position = step.current ? step.cardPos - 1 : 0;
    cards.Add(rounds, position, step.current ? *step.current : step.target, dueNs.value_or(paintNs), paintNs);
    ++serial;
    deck = step.deck;
    target = step.target;
    if (step.current) {
        shown = *step.current;
        shownOnset = paintNs;
        shownSerial = serial;
        if (computer)
            computer->CardOnShow(shown, target, paintNs, std::int64_t(step.interval) * 1'000'000);
    } else {
        if (computer)
            computer->TargetOnShow();
        targetOnset = paintNs;
        targetSerial = serial;
    }
    cardPos = step.cardPos;
    timerInterval = step.interval;
    action = step.action;
    phase = "seq";
}

void TGame::CardOnset(std::uint64_t cardSerial, std::int64_t onsetNs, TOnsetSource source, bool anchor)
{
    if (cardSerial <= serialBase || cardSerial > serial)
        return;
    // With serialBase 40, card 41 is entry 0 of the list. The check above keeps the subtraction
    // from wrapping.
    const std::size_t i = cardSerial - serialBase - 1;
    // Copied before SetOnset because the computer's press is looked up by the old onset.
    const TCardShow before = cards.Show(i);
    cards.SetOnset(i, onsetNs, source);
    if (anchor && source != TOnsetSource::NotShown)
        cards.SetDueAtOnset(i);
    if (source == TOnsetSource::NotShown && before.round == rounds && cardSerial > runSerial)
        PauseBySelf(TPauseReason::Hidden); // not a card from before the last Resume
    const std::int64_t onset = cards.Show(i).onsetNs;
    if (computer && before.position != 0 && before.round == rounds && onset != before.onsetNs)
        computer->OnsetMoved(before.onsetNs, onset); // its press counts from what the screen showed
    if (cardSerial == shownSerial)
        shownOnset = onset;
    if (cardSerial == targetSerial)
        targetOnset = onset;
    if (source != TOnsetSource::Paint)
        onsetsReported = true;
}

TGame::TOnScreen TGame::OnScreenAt(std::optional<std::int64_t> pressNs) const
{
    // Without a press time, or before the round's first sequence card, there is no reaction time
    // to give; before that first card, shown is still the zero record.
    if (!pressNs || shownSerial <= serialBase)
        return {shown, std::nullopt, TOnsetSource::Paint};
    // Back from the card last shown to the round's target, which ends the sequence's cards.
    for (std::size_t i = shownSerial - serialBase; i-- > 0;) {
        const TCardShow show = cards.Show(i);
        if (show.position == 0 || show.round != rounds)
            break;
        // Once reports are known to arrive, a card painted less than ReportWaitNs before the press
        // and not yet reported is taken as not visible, and the search goes on to the card before
        // it.
        if (!show.reported && onsetsReported && *pressNs - show.paintNs < ReportWaitNs)
            continue; // its frame is still to come
        if (show.source == TOnsetSource::NotShown && show.paintNs <= *pressNs)
            break; // the screen showed nothing of the round then
        // With onsets at 1000 and 1300 ms, a press at 1290 belongs to the first card, with a
        // reaction of 290 ms.
        if (show.onsetNs <= *pressNs)
            return {show.card, *pressNs - show.onsetNs, show.source};
    }
    return {TCard{}, std::nullopt, TOnsetSource::Paint};
}

void TGame::PauseBySelf(TPauseReason reason)
{
    // A game already paused keeps the reason it has.
    if (round != TRound::Running || reason == TPauseReason::None)
        return;
    round = TRound::Paused;
    pauseReason = reason;
    CancelOpponent();
}

void TGame::FailTick()
{
    // The phase is unchanged, so Resume proposes the step again; at the start of a round that
    // means a fresh shuffle.
    if (round == TRound::Running) {
        round = TRound::Paused;
        CancelOpponent();
    }
}

std::optional<int> TGame::UpcomingPicture() const
{
    if (round == TRound::Idle || phase != "seq")
        return std::nullopt;
    // Has to wrap as ProposeTick does, or the picture announced would differ from the one shown.
    return CardPictureNumber(deck[cardPos > TDeck::Size ? 1 : cardPos]);
}

std::optional<TStop> TGame::React(const std::string &typed, const TPlayerEntry &player1, const TPlayerEntry &player2,
                                  std::optional<std::int64_t> pressNs)
{
    if (!bRunning())
        return std::nullopt;
    // An empty key matches nothing, and if both players have the same key, player 1 gets the
    // press.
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
    const TOnScreen onScreen = OnScreenAt(pressNs);
    const TVerdict verdict = Judge(onScreen.card, target, current.wrongCard, current.badSuit);
    (player == 1 ? score1 : score2) += verdict.points;
    // Ten points stand for the correct card and end the round; other verdicts leave it running.
    if (verdict.points == 10) {
        round = TRound::Idle;
        action.clear();
        CancelOpponent();
    }
    eval = TEval{name, verdict, onScreen.reactionNs};
    const TStop stop{rounds, player, onScreen.card, target, verdict, onScreen.reactionNs, onScreen.source};
    log.Add(stop, name);
    return stop;
}

std::optional<TStop> TGame::OpponentPress(const std::string &name)
{
    if (!computer || !bRunning())
        return std::nullopt;
    // The press is judged at its planned time, not at the time of this call, so a late call does
    // not lengthen the reaction.
    const std::optional<std::int64_t> pressNs = computer->TakePress();
    if (!pressNs)
        return std::nullopt;
    return Press(2, name, pressNs);
}

TView TGame::View() const
{
    const char *caption = round == TRound::Idle ? "Start" : round == TRound::Running ? "Pause" : "Resume";
    const std::string shownAction = pauseReason == TPauseReason::Hidden         ? HiddenAction
                                    : pauseReason == TPauseReason::KeyboardLost ? KeyboardLostAction
                                                                                : action;
    // With an interval of 500 the target's 1000 gives 2. The first tick's 1, or an interval
    // changed to 300 meanwhile, gives 1; the test for above zero comes first to protect the
    // division.
    const std::int32_t multiple =
        current.iInterval > 0 && timerInterval > current.iInterval && timerInterval % current.iInterval == 0
            ? timerInterval / current.iInterval
            : 1;
    TView view{caption,         shownAction,   std::string(), std::nullopt, score1, score2,
               bTimerEnabled(), timerInterval, multiple,      eval,         {}};
    if (eval) {
        view.sEval = eval->Text();
        view.evalColour = eval->verdict.colour;
    }
    if (computer && bRunning())
        view.opponentPressNs = computer->NextPressNs();
    return view;
}

} // namespace game
