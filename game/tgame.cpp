#include "tgame.h"

#include "deck.h"
#include "random.h"

#include <exception>

void TGame::New(bool onePlayer)
{
    bTimerEnabled = false;
    bRunning = false;
    iPlayers = onePlayer ? 1 : 2;
    InitDeck(aDeck);
    std::exception_ptr backFailure;
    try {
        showPicture(BackPictureNumber);
    } catch (...) {
        backFailure = std::current_exception();
    }
    iScore1 = 0;
    iScore2 = 0;
    sEval.clear();
    evalColour.reset();
    round = TRound::Idle;
    if (backFailure)
        std::rethrow_exception(backFailure);
}

void TGame::StartClick()
{
    if (round == TRound::Running) {
        Pause();
        return;
    }
    if (round == TRound::Idle) {
        sPhase = "start";
        cCurrent = TCard{}; // a new round has shown no card yet
        iTimerInterval = 1;
    }
    sEval.clear();
    evalColour.reset();
    bRunning = true;
    bTimerEnabled = true;
    round = TRound::Running;
}

const char *TGame::Caption() const
{
    switch (round) {
    case TRound::Idle:
        return "Start";
    case TRound::Running:
        return "Pause";
    case TRound::Paused:
        break;
    }
    return "Resume";
}

void TGame::Tick()
{
    if (!bTimerEnabled)
        return;
    try {
        if (sPhase == "start")
            TickStartPhase();
        else
            TickSequence();
    } catch (...) {
        Pause();
        throw;
    }
}

void TGame::TickStartPhase()
{
    sAction = StartPhaseAction;
    ShuffleDeck(aDeck);
    cTarget = aDeck[1];
    ShowCard(cTarget);
    SwapCards(aDeck, 1, random(TDeck::Size - 1) + 2);
    iCardPos = 1;
    iTimerInterval = 2 * iInterval;
    sPhase = "seq";
}

void TGame::TickSequence()
{
    sAction = SequenceAction;
    if (iCardPos > TDeck::Size)
        iCardPos = 1;
    const TCard card = aDeck[iCardPos];
    ShowCard(card);
    // Only a card really on show is the current one.
    cCurrent = card;
    ++iCardPos;
    iTimerInterval = iInterval;
}

bool TGame::React(const std::string &typed, const TPlayerEntry &player1, const TPlayerEntry &player2)
{
    if (!bRunning)
        return false;
    const bool isPlayer1 = !player1.key.empty() && typed == player1.key;
    const bool isPlayer2 = !player2.key.empty() && typed == player2.key;
    if (!isPlayer1 && !isPlayer2)
        return false;

    const TVerdict verdict = Judge(cCurrent, cTarget, rWrongCardFactor, rBadSuitFactor);
    const TPlayerEntry &player = isPlayer1 ? player1 : player2;
    (isPlayer1 ? iScore1 : iScore2) += verdict.points;
    sEval = player.name + ": " + ResultText(verdict);
    evalColour = verdict.colour;
    if (verdict.points == 10) {
        bTimerEnabled = false;
        bRunning = false;
        sAction.clear();
        round = TRound::Idle;
    }
    return true;
}

void TGame::Pause()
{
    bTimerEnabled = false;
    bRunning = false;
    round = TRound::Paused;
}

void TGame::ShowCard(TCard card)
{
    showPicture(CardPictureNumber(card));
}
