// SPDX-License-Identifier: GPL-3.0-or-later
#include "deck.h"
#include "pictures.h"
#include "random.h"
#include "tgame.h"

#include <QTest>
#include <map>
#include <set>
#include <vector>

using namespace game;

namespace {
// A game whose ticks are answered here: each picture is recorded as shown, except the failing one.
struct Table {
    // The game under test. The helpers below stand in for the window: they ask for a step, then
    // commit it or report it as failed.
    TGame game;
    // Picture numbers in the order they were committed; a failed one is not added.
    std::vector<int> shown;
    int failing = 0; // a picture number that cannot be shown
    const TPlayerEntry player1{"Ann", "y"};
    const TPlayerEntry player2{"Bob", "m"};

    Table()
    {
        // Each new Table seeds the shared generator again, so every test sees the same draws, and
        // a test that wants others must seed after building its Table.
        RandSeed(11);
        // The settings come before New because the number of players is taken over only there.
        game.SetSettings(TSettings{});
        game.New();
    }

    // One tick as the window answers it; false when its picture failed.
    bool tick()
    {
        // No step means the timer is off. That counts as success, since no picture failed.
        const std::optional<TStep> step = game.ProposeTick();
        if (!step)
            return true;
        if (step->PictureNumber() == failing) {
            // A proposed step is either committed or failed; this one is never committed, so the
            // game stays where it was.
            game.FailTick();
            return false;
        }
        shown.push_back(step->PictureNumber());
        // The second argument is the time the picture went on show. It is 0 throughout, so a press
        // at time t has a reaction time of t.
        game.CommitTick(*step, 0);
        return true;
    }

    // Start, and the first tick that shows the target.
    void startRound()
    {
        game.StartClick();
        tick();
    }

    // The current card is empty while the target is on show, so at least one tick is made. One
    // pass of 52 cards must meet the target, and the bound ends the loop if it does not.
    void tickUntilTarget()
    {
        for (int i = 0; i < TDeck::Size && game.cCurrent() != game.cTarget(); ++i)
            tick();
    }

    // Empty when the press was not judged: no round is running, or the key belongs to neither
    // player.
    std::optional<TStop> press(const std::string &key) { return game.React(key, player1, player2); }

    // Deck positions count from 1, which leaves 0 free to mean that the target was not found.
    int targetPosition() const
    {
        for (int pos = 1; pos <= TDeck::Size; ++pos)
            if (game.aDeck()[pos] == game.cTarget())
                return pos;
        return 0;
    }

    void setInterval(std::int32_t ms)
    {
        // Changes a copy of the present settings, so the other ones stay as they are.
        TSettings settings = game.Settings();
        settings.iInterval = ms;
        game.SetSettings(settings);
    }
};

// The order that New must restore, built without the game so that it can serve as a reference.
TDeck orderedDeck()
{
    TDeck deck;
    InitDeck(deck);
    return deck;
}
} // namespace

class TestRound : public QObject {
    Q_OBJECT

private slots:
    void newOpensAnIdleGame();
    void startShowsTargetForTwiceTheIntervalThenTheSequence();
    void targetComesAtItsPositionAndEvery52Cards();
    void upcomingPictureIsTheNextTicksPicture();
    void pauseAndResumeKeepPhaseAndPosition();
    void aRoundPausesByItselfAndResumesAsAfterPause_data();
    void aRoundPausesByItselfAndResumesAsAfterPause();
    void newIntervalTakesEffectAtTheNextTickOnly();
    void newDuringARoundResetsTheGame();
    void correctStopEndsTheRoundAndLaterPressesAreIgnored();
    void startAfterAWonRoundShufflesTheCurrentOrder();
    void tickWhileTheTimerIsOffDoesNothing();
    void everyJudgedStopIsLoggedUntilNew();
    void failedPictureChangesNothingAndResumeRetries_data();
    void failedPictureChangesNothingAndResumeRetries();
};

void TestRound::newOpensAnIdleGame()
{
    Table t;
    const TView view = t.game.View();
    QCOMPARE(view.caption, "Start");
    QCOMPARE(t.game.iPlayers(), 2);
    QVERIFY(!t.game.bRunning());
    QVERIFY(!view.bTimerEnabled);
    QCOMPARE(t.game.aDeck(), orderedDeck());
    t.game.SetSettings(TSettings{.iPlayers = 1});
    QCOMPARE(t.game.iPlayers(), 2); // the number of players waits for New
    t.game.New();
    QCOMPARE(t.game.iPlayers(), 1);
}

void TestRound::startShowsTargetForTwiceTheIntervalThenTheSequence()
{
    Table t;
    t.game.StartClick();
    QCOMPARE(t.game.View().caption, "Pause");
    QCOMPARE(t.game.sPhase(), std::string("start"));
    QVERIFY(t.game.bRunning());
    QVERIFY(t.game.View().bTimerEnabled);
    QCOMPARE(t.game.View().iTimerInterval, 1);

    t.tick();
    QCOMPARE(t.game.View().sAction, std::string("Stop the display\r\nfor the following card"));
    QCOMPARE(t.shown.back(), CardPictureNumber(t.game.cTarget()));
    QCOMPARE(t.game.cCurrent(), TCard{});
    QCOMPARE(t.game.View().iTimerInterval, 1000);
    QCOMPARE(t.game.View().iTimerMultiple, 2); // counted in frames: twice a card's
    QCOMPARE(t.game.sPhase(), std::string("seq"));
    QCOMPARE(t.game.iCardPos(), 1);

    t.tick();
    QCOMPARE(t.game.View().sAction, std::string("Use your player key to stop\r\nthe display if the card appears"));
    QCOMPARE(t.game.cCurrent(), t.game.aDeck()[1]);
    QCOMPARE(t.shown.back(), CardPictureNumber(t.game.aDeck()[1]));
    QCOMPARE(t.game.View().iTimerInterval, 500);
    QCOMPARE(t.game.iCardPos(), 2);
}

void TestRound::targetComesAtItsPositionAndEvery52Cards()
{
    // Over many rounds the target is hidden at every position but the first, at each about as often
    // (chi-square of 50 degrees of freedom under its 99.9 % bound, 86.66).
    std::map<int, int> positions;
    Table t;
    constexpr int Rounds = 200 * (TDeck::Size - 1);
    for (int round = 0; round < Rounds; ++round) {
        t.game.New();
        t.startRound();
        const int k = t.targetPosition();
        QVERIFY2(k >= 2 && k <= 52, qPrintable(QString::number(k)));
        ++positions[k];
    }
    QCOMPARE(int(positions.size()), 51);
    double chiSquare = 0.0;
    for (const auto &[k, count] : positions)
        chiSquare += (count - 200.0) * (count - 200.0) / 200.0;
    QVERIFY2(chiSquare < 86.66, qPrintable(QString::number(chiSquare)));

    // Within one round the sequence is positions 1..52, then 1..52 again.
    const TDeck deck = t.game.aDeck();
    const int k = t.targetPosition();
    for (int card = 1; card <= 3 * TDeck::Size; ++card) {
        t.tick();
        const int pos = (card - 1) % TDeck::Size + 1;
        QCOMPARE(t.game.cCurrent(), deck[pos]);
        QCOMPARE(t.game.cCurrent() == t.game.cTarget(), pos == k);
    }
    QCOMPARE(t.game.aDeck(), deck);
}

void TestRound::upcomingPictureIsTheNextTicksPicture()
{
    Table t;
    QVERIFY(!t.game.UpcomingPicture()); // no round
    t.game.StartClick();
    QVERIFY(!t.game.UpcomingPicture()); // the target is drawn by its own tick
    // 55 ticks: the target, all 52 cards and two of the next pass, so the step from the last
    // position back to the first is covered.
    for (int i = 0; i < TDeck::Size + 3; ++i) {
        t.tick();
        const std::optional<int> upcoming = t.game.UpcomingPicture();
        QVERIFY(upcoming);
        // Proposing without committing does not move the game on, so the loop can look ahead after
        // every tick.
        QCOMPARE(*upcoming, t.game.ProposeTick()->PictureNumber());
    }
    t.game.StartClick(); // paused: the next tick after Resume is known too
    QVERIFY(t.game.UpcomingPicture());
}

void TestRound::pauseAndResumeKeepPhaseAndPosition()
{
    Table t;
    t.startRound();
    // Paused while the target is on show: Resume waits the double time again.
    t.game.StartClick();
    QCOMPARE(t.game.View().caption, "Resume");
    QVERIFY(!t.game.bRunning());
    QVERIFY(!t.game.View().bTimerEnabled);
    const std::size_t shownBefore = t.shown.size();
    t.game.StartClick();
    QCOMPARE(t.game.View().caption, "Pause");
    QCOMPARE(t.game.sPhase(), std::string("seq"));
    QCOMPARE(t.game.View().iTimerInterval, 1000);
    // Resume shows no picture of its own; it only sets the timer going again.
    QCOMPARE(t.shown.size(), shownBefore);

    t.tick();
    t.tick();
    // Cards 1 and 2 have been shown. Pause and Resume here must neither repeat card 2 nor skip
    // one, so the next tick brings card 3.
    t.game.StartClick();
    t.game.StartClick();
    t.tick();
    QCOMPARE(t.game.cCurrent(), t.game.aDeck()[3]);
}

void TestRound::aRoundPausesByItselfAndResumesAsAfterPause_data()
{
    QTest::addColumn<int>("cause"); // 0 a card not shown, 1 the window hidden, 2 the keyboard lost
    QTest::addColumn<QString>("action");
    QTest::newRow("a card the player could not see") << 0 << "Paused: the window was hidden";
    QTest::newRow("the window hidden") << 1 << "Paused: the window was hidden";
    QTest::newRow("the keyboard gone to another program") << 2 << "Paused: the window lost the keyboard";
}

// The round pauses as Pause pauses it, the instruction says why, no press is judged meanwhile, and
// Resume goes on with the card after the one on show.
void TestRound::aRoundPausesByItselfAndResumesAsAfterPause()
{
    QFETCH(int, cause);
    QFETCH(QString, action);
    Table t;
    t.startRound();
    t.tick();
    t.tick();
    if (cause == 0)
        t.game.CardOnset(t.game.LastCardSerial(), -1, TOnsetSource::NotShown);
    else
        t.game.PauseBySelf(cause == 1 ? TGame::TPauseReason::Hidden : TGame::TPauseReason::KeyboardLost);
    QCOMPARE(t.game.Round(), TGame::TRound::Paused);
    QCOMPARE(t.game.View().caption, "Resume");
    QVERIFY(!t.game.View().bTimerEnabled);
    QCOMPARE(QString::fromStdString(t.game.View().sAction), action);
    QVERIFY(!t.press("y"));
    QVERIFY(!t.game.ProposeTick());
    // Pausing a round that does not run changes nothing.
    t.game.PauseBySelf(TGame::TPauseReason::KeyboardLost);
    QCOMPARE(QString::fromStdString(t.game.View().sAction), action);

    t.game.StartClick();
    QCOMPARE(t.game.View().caption, "Pause");
    QCOMPARE(t.game.View().sAction, std::string(TGame::SequenceAction));
    QCOMPARE(t.game.View().iTimerInterval, t.game.Settings().iInterval);
    QCOMPARE(t.game.View().iTimerMultiple, 1);
    t.tick();
    QCOMPARE(t.game.cCurrent(), t.game.aDeck()[3]);
    QCOMPARE(t.game.PauseReason(), TGame::TPauseReason::None);
}

void TestRound::newIntervalTakesEffectAtTheNextTickOnly()
{
    Table t;
    t.game.StartClick();
    t.setInterval(250); // during the 1 ms wait: already used by the first tick
    t.tick();
    // Twice the new 250 ms, as the target is on show.
    QCOMPARE(t.game.View().iTimerInterval, 500);
    t.setInterval(2000); // the double wait under way keeps its length
    QCOMPARE(t.game.View().iTimerInterval, 500);
    t.tick();
    // A sequence card is on show now, so the new interval counts once and not twice.
    QCOMPARE(t.game.View().iTimerInterval, 2000);
}

void TestRound::newDuringARoundResetsTheGame()
{
    Table t;
    t.startRound();
    t.tick();
    QVERIFY(t.game.cCurrent() != t.game.cTarget()); // the first card is never the target
    // A wrong stop does not end the round, so the second player's press is still judged.
    QVERIFY(t.press("y"));
    QVERIFY(t.press("m"));
    // The score has to differ from zero here, or the reset below would prove nothing.
    QCOMPARE(t.game.View().iScore1, -20);
    const std::string action = t.game.View().sAction;

    t.game.New();
    const TView view = t.game.View();
    QVERIFY(!view.bTimerEnabled);
    QVERIFY(!t.game.bRunning());
    QCOMPARE(view.caption, "Start");
    QCOMPARE(view.iScore1, 0);
    QCOMPARE(view.iScore2, 0);
    QVERIFY(view.sEval.empty());
    QVERIFY(!view.evalColour);
    // New clears the scores and the evaluation but leaves the action text standing.
    QCOMPARE(view.sAction, action);
    QCOMPARE(t.game.aDeck(), orderedDeck());
}

void TestRound::correctStopEndsTheRoundAndLaterPressesAreIgnored()
{
    Table t;
    t.startRound();
    t.tickUntilTarget();
    const std::optional<TStop> stop = t.press("m");
    QVERIFY(stop);
    QCOMPARE(stop->player, 2);
    QCOMPARE(stop->current, t.game.cTarget());
    QCOMPARE(stop->verdict.judgement, TJudgement::CorrectCard);
    const TView view = t.game.View();
    QCOMPARE(view.caption, "Start");
    QVERIFY(!view.bTimerEnabled);
    QVERIFY(view.sAction.empty());
    QCOMPARE(view.sEval, std::string("Bob: Correct card - Score = +10"));
    // The round is over, so player 1's press is not judged at all and costs or earns nothing.
    QVERIFY(!t.press("y"));
    QCOMPARE(t.game.View().iScore1, 0);
}

void TestRound::startAfterAWonRoundShufflesTheCurrentOrder()
{
    Table t;
    t.startRound();
    t.tickUntilTarget();
    QVERIFY(t.press("y")); // the round is won
    const TDeck afterFirst = t.game.aDeck();

    RandSeed(5);
    t.startRound();
    const TDeck second = t.game.aDeck();

    // The same draws on a freshly ordered deck would give another deck.
    RandSeed(5);
    Table fresh;
    // Needed after the Table is built, because its constructor sets the seed to 11.
    RandSeed(5);
    fresh.startRound();
    // Equal draws with unequal results: the second round's shuffle began from the order the first
    // round left, not from the ordered deck.
    QVERIFY(second != fresh.game.aDeck());
    QVERIFY(second != afterFirst);
    // The points of the first round carry over, as only New resets them.
    QCOMPARE(t.game.View().iScore1, 10);
}

void TestRound::everyJudgedStopIsLoggedUntilNew()
{
    Table t;
    QVERIFY(!t.game.Press(2, "Bob", 5)); // no round runs: nothing judged, nothing logged
    t.startRound();
    t.tick();
    QVERIFY(t.press("y"));
    // Neither player has this key, so the press is not judged and leaves no entry in the log.
    QVERIFY(!t.press("x"));
    // Seats a player by number, name and time instead of by key, the way a stop comes in that
    // nobody typed.
    const std::optional<TStop> seat = t.game.Press(2, "Computer", 400'000'000);
    QVERIFY(seat);
    QCOMPARE(seat->player, 2);
    QCOMPARE(seat->reactionNs, std::optional<std::int64_t>(400'000'000)); // the card went on show at 0
    QCOMPARE(t.game.Log().Size(), std::size_t(2));
    QCOMPARE(t.game.Log().PlayerName(0), std::string("Ann"));
    QCOMPARE(t.game.Log().PlayerName(1), std::string("Computer"));
    // The evaluation on view belongs to the latest stop, not to Ann's earlier one.
    QCOMPARE(t.game.View().eval->reactionNs, seat->reactionNs);
    t.game.New();
    QVERIFY(t.game.Log().Empty());
}

// Covers both states without a timer: before the first Start and during a pause.
void TestRound::tickWhileTheTimerIsOffDoesNothing()
{
    Table t;
    QVERIFY(!t.game.ProposeTick());
    t.startRound();
    t.game.StartClick(); // paused
    QVERIFY(!t.game.ProposeTick());
}

void TestRound::failedPictureChangesNothingAndResumeRetries_data()
{
    QTest::addColumn<int>("sequenceCards"); // shown before the failing tick; -1: the target's tick fails
    QTest::newRow("the target") << -1;
    QTest::newRow("the first card") << 0;
    QTest::newRow("a later card") << 5;
}

void TestRound::failedPictureChangesNothingAndResumeRetries()
{
    QFETCH(int, sequenceCards);
    Table t;
    t.game.StartClick();
    // With -1 no tick is made, so the next one is still the target's.
    if (sequenceCards >= 0)
        t.tick();
    for (int i = 0; i < sequenceCards; ++i)
        t.tick();
    const TView before = t.game.View();
    const TDeck deck = t.game.aDeck();
    const TCard current = t.game.cCurrent();
    const int pos = t.game.iCardPos();
    const std::string phase = t.game.sPhase();
    // A proposal changes nothing of the game: the same draws propose the same target again.
    t.failing = t.game.ProposeTick()->PictureNumber();
    // The proposal above used up random draws. Seeding again with the Table's own 11 repeats them,
    // so the tick wants the failing picture once more.
    if (sequenceCards < 0)
        RandSeed(11);

    QVERIFY(!t.tick());
    const TView after = t.game.View();
    QCOMPARE(after.caption, "Resume");
    QVERIFY(!t.game.bRunning());
    QVERIFY(!after.bTimerEnabled);
    QCOMPARE(after.sAction, before.sAction);
    // The old wait is kept too, so Resume waits as long as before the failure.
    QCOMPARE(after.iTimerInterval, before.iTimerInterval);
    QCOMPARE(t.game.aDeck(), deck);
    QCOMPARE(t.game.cCurrent(), current);
    QCOMPARE(t.game.iCardPos(), pos);
    QCOMPARE(t.game.sPhase(), phase);
    QVERIFY(!t.game.ProposeTick()); // no tick reaches a stopped pacer

    t.failing = 0; // the picture is back
    t.game.StartClick();
    QVERIFY(t.tick());
    QCOMPARE(t.game.View().caption, "Pause");
    QCOMPARE(t.game.sPhase(), std::string("seq"));
    if (sequenceCards < 0) {
        QCOMPARE(t.shown.back(), CardPictureNumber(t.game.cTarget()));
        QCOMPARE(t.game.View().iTimerInterval, 1000);
    } else {
        // The card that failed is shown, not skipped: after five cards pos is 6, the retry shows
        // position 6, and the next is 7.
        QCOMPARE(t.game.cCurrent(), deck[pos]);
        QCOMPARE(t.game.iCardPos(), pos + 1);
    }
}

QTEST_GUILESS_MAIN(TestRound)
#include "tst_round.moc"
