#include "deck.h"
#include "random.h"
#include "tgame.h"

#include <QTest>
#include <set>
#include <stdexcept>
#include <vector>

namespace {
// A game whose pictures are recorded, and can be made to fail, instead of being drawn.
struct Table {
    TGame game;
    std::vector<int> shown;
    int failing = 0; // a picture number that cannot be shown

    Table()
    {
        RandSeed(11);
        game.showPicture = [this](int number) {
            if (number == failing)
                throw std::runtime_error("cannot show " + std::to_string(number));
            shown.push_back(number);
        };
        game.New(false);
    }

    // Start, and the first tick that shows the target.
    void startRound()
    {
        game.StartClick();
        game.Tick();
    }

    int targetPosition() const
    {
        for (int pos = 1; pos <= TDeck::Size; ++pos)
            if (game.aDeck[pos] == game.cTarget)
                return pos;
        return 0;
    }
};
} // namespace

class TestRound : public QObject {
    Q_OBJECT

private slots:
    void newOpensAnIdleGameWithTheBack();
    void startShowsTargetForTwiceTheIntervalThenTheSequence();
    void targetComesAtItsPositionAndEvery52Cards();
    void pauseAndResumeKeepPhaseAndPosition();
    void newIntervalTakesEffectAtTheNextTickOnly();
    void newDuringARoundResetsTheGame();
    void startAfterAWonRoundShufflesTheCurrentOrder();
    void tickWhileTheTimerIsOffDoesNothing();
    void failedCardPausesTheRoundAndResumeRetriesIt();
    void failedTargetPausesAndResumeRepeatsTheStartPhase();
    void failedBackStillCompletesNew();
};

void TestRound::newOpensAnIdleGameWithTheBack()
{
    Table t;
    QCOMPARE(t.shown, std::vector<int>{BackPictureNumber});
    QCOMPARE(t.game.Caption(), "Start");
    QCOMPARE(t.game.iPlayers, 2);
    QVERIFY(!t.game.bRunning);
    QVERIFY(!t.game.bTimerEnabled);
    TDeck ordered;
    InitDeck(ordered);
    QCOMPARE(t.game.aDeck, ordered);
    t.game.New(true);
    QCOMPARE(t.game.iPlayers, 1);
}

void TestRound::startShowsTargetForTwiceTheIntervalThenTheSequence()
{
    Table t;
    t.game.StartClick();
    QCOMPARE(t.game.Caption(), "Pause");
    QCOMPARE(t.game.sPhase, std::string("start"));
    QVERIFY(t.game.bRunning);
    QVERIFY(t.game.bTimerEnabled);
    QCOMPARE(t.game.iTimerInterval, 1);

    t.game.Tick();
    QCOMPARE(t.game.sAction, std::string("Stop the display\r\nfor the following card"));
    QCOMPARE(t.shown.back(), CardPictureNumber(t.game.cTarget));
    QCOMPARE(t.game.cCurrent, TCard{});
    QCOMPARE(t.game.iTimerInterval, 1000);
    QCOMPARE(t.game.sPhase, std::string("seq"));
    QCOMPARE(t.game.iCardPos, 1);

    t.game.Tick();
    QCOMPARE(t.game.sAction, std::string("Use your player key to stop\r\nthe display if the card appears"));
    QCOMPARE(t.game.cCurrent, t.game.aDeck[1]);
    QCOMPARE(t.shown.back(), CardPictureNumber(t.game.aDeck[1]));
    QCOMPARE(t.game.iTimerInterval, 500);
    QCOMPARE(t.game.iCardPos, 2);
}

void TestRound::targetComesAtItsPositionAndEvery52Cards()
{
    // Over many rounds the target is hidden at every position but the first.
    std::set<int> positions;
    Table t;
    for (int round = 0; round < 400; ++round) {
        t.game.New(false);
        t.startRound();
        const int k = t.targetPosition();
        QVERIFY2(k >= 2 && k <= 52, qPrintable(QString::number(k)));
        positions.insert(k);
    }
    QCOMPARE(int(positions.size()), 51);

    // Within one round the sequence is positions 1..52, then 1..52 again.
    const TDeck deck = t.game.aDeck;
    const int k = t.targetPosition();
    for (int card = 1; card <= 3 * TDeck::Size; ++card) {
        t.game.Tick();
        const int pos = (card - 1) % TDeck::Size + 1;
        QCOMPARE(t.game.cCurrent, deck[pos]);
        QCOMPARE(t.game.cCurrent == t.game.cTarget, pos == k);
    }
    QCOMPARE(t.game.aDeck, deck);
}

void TestRound::pauseAndResumeKeepPhaseAndPosition()
{
    Table t;
    t.startRound();
    // Paused while the target is on show: Resume waits the double time again.
    t.game.StartClick();
    QCOMPARE(t.game.Caption(), "Resume");
    QVERIFY(!t.game.bRunning);
    QVERIFY(!t.game.bTimerEnabled);
    const std::size_t shownBefore = t.shown.size();
    t.game.StartClick();
    QCOMPARE(t.game.Caption(), "Pause");
    QCOMPARE(t.game.sPhase, std::string("seq"));
    QCOMPARE(t.game.iTimerInterval, 1000);
    QCOMPARE(t.shown.size(), shownBefore);

    t.game.Tick();
    t.game.Tick();
    t.game.StartClick();
    t.game.StartClick();
    t.game.Tick();
    QCOMPARE(t.game.cCurrent, t.game.aDeck[3]);
}

void TestRound::newIntervalTakesEffectAtTheNextTickOnly()
{
    Table t;
    t.game.StartClick();
    t.game.iInterval = 250; // during the 1 ms wait: already used by the first tick
    t.game.Tick();
    QCOMPARE(t.game.iTimerInterval, 500);
    t.game.iInterval = 2000; // the double wait under way keeps its length
    QCOMPARE(t.game.iTimerInterval, 500);
    t.game.Tick();
    QCOMPARE(t.game.iTimerInterval, 2000);
}

void TestRound::newDuringARoundResetsTheGame()
{
    Table t;
    t.startRound();
    t.game.Tick();
    t.game.iScore1 = 30;
    t.game.iScore2 = -20;
    t.game.sEval = "Player 1: Wrong card - Score = -20";
    t.game.evalColour = TEvalColour::Red;
    const std::string action = t.game.sAction;

    t.game.New(false);
    QVERIFY(!t.game.bTimerEnabled);
    QVERIFY(!t.game.bRunning);
    QCOMPARE(t.game.Caption(), "Start");
    QCOMPARE(t.shown.back(), BackPictureNumber);
    QCOMPARE(t.game.iScore1, 0);
    QCOMPARE(t.game.iScore2, 0);
    QVERIFY(t.game.sEval.empty());
    QVERIFY(!t.game.evalColour);
    QCOMPARE(t.game.sAction, action);
}

void TestRound::startAfterAWonRoundShufflesTheCurrentOrder()
{
    Table t;
    t.startRound();
    const TDeck afterFirst = t.game.aDeck;
    t.game.round = TGame::TRound::Idle; // as a won round leaves it
    t.game.bRunning = false;
    t.game.bTimerEnabled = false;

    RandSeed(5);
    t.startRound();
    const TDeck second = t.game.aDeck;

    // The same draws on a freshly ordered deck would give another deck.
    RandSeed(5);
    TGame fresh;
    fresh.showPicture = [](int) {};
    fresh.New(false);
    fresh.StartClick();
    fresh.Tick();
    QVERIFY(second != fresh.aDeck);
    QVERIFY(second != afterFirst);
}

void TestRound::tickWhileTheTimerIsOffDoesNothing()
{
    Table t;
    t.game.Tick();
    QCOMPARE(t.shown.size(), std::size_t(1));
    QVERIFY(t.game.sPhase.empty());
}

void TestRound::failedCardPausesTheRoundAndResumeRetriesIt()
{
    Table t;
    t.startRound();
    t.game.Tick();
    const TCard onShow = t.game.cCurrent;
    t.failing = CardPictureNumber(t.game.aDeck[2]);

    QVERIFY_THROWS_EXCEPTION(std::runtime_error, t.game.Tick());
    QCOMPARE(t.game.Caption(), "Resume");
    QVERIFY(!t.game.bRunning);
    QVERIFY(!t.game.bTimerEnabled);
    QCOMPARE(t.game.cCurrent, onShow);
    QCOMPARE(t.game.iCardPos, 2);
    t.game.Tick(); // no tick reaches a stopped timer; nothing fails again
    QCOMPARE(t.game.iCardPos, 2);

    t.failing = 0; // the picture is back
    t.game.StartClick();
    t.game.Tick();
    QCOMPARE(t.game.cCurrent, t.game.aDeck[2]);
    QCOMPARE(t.game.iCardPos, 3);
    QCOMPARE(t.game.Caption(), "Pause");
}

void TestRound::failedTargetPausesAndResumeRepeatsTheStartPhase()
{
    Table t;
    t.game.StartClick();
    // Whatever the shuffle draws, no face can be shown.
    t.game.showPicture = [](int number) { throw std::runtime_error(std::to_string(number)); };
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, t.game.Tick());
    QCOMPARE(t.game.Caption(), "Resume");
    QCOMPARE(t.game.sPhase, std::string("start"));
    QCOMPARE(t.game.iTimerInterval, 1);

    t.game.showPicture = [&t](int number) { t.shown.push_back(number); };
    t.game.StartClick();
    t.game.Tick();
    QCOMPARE(t.game.sPhase, std::string("seq"));
    QCOMPARE(t.shown.back(), CardPictureNumber(t.game.cTarget));
    QCOMPARE(t.game.iTimerInterval, 1000);
}

void TestRound::failedBackStillCompletesNew()
{
    Table t;
    t.startRound();
    t.game.StartClick(); // paused
    t.game.iScore1 = 10;
    t.game.sEval = "Player 1: Correct card - Score = +10";
    t.game.evalColour = TEvalColour::Lime;
    t.failing = BackPictureNumber;

    QVERIFY_THROWS_EXCEPTION(std::runtime_error, t.game.New(true));
    QCOMPARE(t.game.Caption(), "Start");
    QCOMPARE(t.game.iPlayers, 1);
    QCOMPARE(t.game.iScore1, 0);
    QVERIFY(t.game.sEval.empty());
    QVERIFY(!t.game.evalColour);
    TDeck ordered;
    InitDeck(ordered);
    QCOMPARE(t.game.aDeck, ordered);
}

QTEST_GUILESS_MAIN(TestRound)
#include "tst_round.moc"
