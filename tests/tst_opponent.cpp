// SPDX-License-Identifier: GPL-3.0-or-later
#include "deck.h"
#include "nanoseconds.h"
#include "opponent.h"
#include "random.h"
#include "tgame.h"

#include <QTest>
#include <algorithm>
#include <cmath>
#include <vector>

using namespace game;

namespace {
const TCard Target{2, 7};
const TCard SameRank{0, 7};
const TCard Other{2, 8};

// A level that always stops on the target and its rank, never elsewhere, after mu and nothing more.
constexpr TOpponentLevel Steady{"Steady", "", "", 400, 1e-9, 1e-9, 0.0, 1.0, 0.0};

// A game against the computer, its cards on show every 250 ms of a clock kept here.
struct Match {
    TGame game;
    std::int64_t now = 1000 * Ms;

    explicit Match(TOpponent opponent = TOpponent::Good, int players = 2)
    {
        RandSeed(5);
        game.SetSettings(TSettings{.iPlayers = players, .opponent = opponent, .iInterval = 250});
        game.New();
    }

    void tick()
    {
        if (const std::optional<TStep> step = game.ProposeTick()) {
            game.CommitTick(*step, now);
            now += 250 * Ms;
        }
    }

    // Start, then cards until the computer has a press due.
    void startUntilAPressIsDue()
    {
        game.StartClick();
        for (int i = 0; i < 4 * TDeck::Size && !game.View().opponentPressNs; ++i)
            tick();
        QVERIFY(game.View().opponentPressNs);
    }
};
} // namespace

// The computer's decisions alone, on seeded generators: no window, no clock.
class TestOpponent : public QObject {
    Q_OBJECT

private slots:
    void reactionTimesFollowTheLevel_data();
    void reactionTimesFollowTheLevel();
    void stopRatesFollowTheLevel_data();
    void stopRatesFollowTheLevel();
    void noReactionIsFasterThanTheFloor();
    void seatMakesItsPressesInTimeOrderUntilCancelled();
    void aPressMovesWithItsCardsReportedOnset();
    void sameSeedSameDecisionsAndTheDecksStayAsTheyWere();
    void computerSitsInSeat2OnlyAgainstOnePerson_data();
    void computerSitsInSeat2OnlyAgainstOnePerson();
    void computerPressIsJudgedInSeat2AtItsOwnTime();
    void noPressLandsAfterPauseFailureNewOrTheEnd_data();
    void noPressLandsAfterPauseFailureNewOrTheEnd();
};

void TestOpponent::reactionTimesFollowTheLevel_data()
{
    // The ex-Gaussian's mean is mu + tau, its deviation sqrt(sigma^2 + tau^2).
    QTest::addColumn<int>("level");
    QTest::addColumn<double>("mean");
    QTest::addColumn<double>("deviation");
    QTest::newRow("beginner") << 0 << 630.0 << 161.55;
    QTest::newRow("average") << 1 << 480.0 << 109.66;
    QTest::newRow("good") << 2 << 390.0 << 78.26;
    QTest::newRow("expert") << 3 << 320.0 << 55.90;
}

void TestOpponent::reactionTimesFollowTheLevel()
{
    QFETCH(int, level);
    QFETCH(double, mean);
    QFETCH(double, deviation);
    TRandomEngine random(11);
    TOpponentModel model(OpponentLevels[std::size_t(level)], random);
    constexpr int N = 40'000;
    double sum = 0.0;
    double squares = 0.0;
    for (int i = 0; i < N; ++i) {
        const double ms = double(model.DrawReactionNs()) / Ms;
        sum += ms;
        squares += ms * ms;
    }
    const double drawnMean = sum / N;
    const double drawnDeviation = std::sqrt(squares / N - drawnMean * drawnMean);
    // Within five standard errors of the mean; the deviation of a skewed sample within 4 %.
    QVERIFY2(std::abs(drawnMean - mean) < 5 * deviation / std::sqrt(double(N)), qPrintable(QString::number(drawnMean)));
    QVERIFY2(std::abs(drawnDeviation - deviation) < 0.04 * deviation, qPrintable(QString::number(drawnDeviation)));
}

void TestOpponent::stopRatesFollowTheLevel_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<double>("missRate");
    QTest::addColumn<double>("rankRate");
    QTest::addColumn<double>("otherRate");
    QTest::newRow("beginner") << 0 << 0.15 << 0.06 << 0.005;
    QTest::newRow("average") << 1 << 0.08 << 0.04 << 0.003;
    QTest::newRow("good") << 2 << 0.04 << 0.02 << 0.001;
    QTest::newRow("expert") << 3 << 0.02 << 0.01 << 0.0005;
}

void TestOpponent::stopRatesFollowTheLevel()
{
    QFETCH(int, level);
    QFETCH(double, missRate);
    QFETCH(double, rankRate);
    QFETCH(double, otherRate);
    TRandomEngine random(23);
    TOpponentModel model(OpponentLevels[std::size_t(level)], random);
    constexpr int N = 400'000;
    const auto rate = [&](TCard card) {
        int stops = 0;
        for (int i = 0; i < N; ++i)
            stops += model.Decide(card, Target).has_value();
        return double(stops) / N;
    };
    // Within five standard errors of a binomial count.
    const auto near = [](double measured, double p) { return std::abs(measured - p) < 5 * std::sqrt(p * (1 - p) / N); };
    const double missed = 1.0 - rate(Target);
    const double rank = rate(SameRank);
    const double other = rate(Other);
    QVERIFY2(near(missed, missRate), qPrintable(QString::number(missed)));
    QVERIFY2(near(rank, rankRate), qPrintable(QString::number(rank)));
    QVERIFY2(near(other, otherRate), qPrintable(QString::number(other)));
}

void TestOpponent::noReactionIsFasterThanTheFloor()
{
    // A level whose draws fall mostly under the floor: they are drawn again, never cut to 150 ms
    // in bulk; the fastest levels never go under it either.
    constexpr TOpponentLevel hasty{"Hasty", "", "", 120, 40, 20, 0.0, 0.0, 0.0};
    TRandomEngine random(3);
    TOpponentModel model(hasty, random);
    std::vector<std::int64_t> drawn;
    for (int i = 0; i < 2000; ++i)
        drawn.push_back(model.DrawReactionNs());
    QVERIFY(*std::min_element(drawn.begin(), drawn.end()) >= 150 * Ms);
    QVERIFY(std::count(drawn.begin(), drawn.end(), 150 * Ms) < 10);
    for (const TOpponentLevel &level : OpponentLevels) {
        TOpponentModel fast(level, random);
        for (int i = 0; i < 20'000; ++i)
            QVERIFY(fast.DrawReactionNs() >= 150 * Ms);
    }
}

void TestOpponent::seatMakesItsPressesInTimeOrderUntilCancelled()
{
    // Cards every 250 ms, each press 400 ms after its card: the target's press is still due when
    // the next card (of its rank) is on show, and comes first.
    TRandomEngine random(1);
    TComputerSeat seat(Steady, random);
    QCOMPARE(seat.NextPressNs(), std::nullopt);
    seat.CardOnShow(Target, Target, 1000 * Ms);
    seat.CardOnShow(SameRank, Target, 1250 * Ms);
    seat.CardOnShow(Other, Target, 1500 * Ms);
    QCOMPARE(seat.NextPressNs(), 1400 * Ms);
    QCOMPARE(seat.TakePress(), 1400 * Ms);
    QCOMPARE(seat.TakePress(), 1650 * Ms);
    QCOMPARE(seat.TakePress(), std::nullopt);

    seat.CardOnShow(Target, Target, 2000 * Ms);
    seat.Cancel();
    QCOMPARE(seat.NextPressNs(), std::nullopt);
}

void TestOpponent::aPressMovesWithItsCardsReportedOnset()
{
    // Presses 400 ms after the target (painted at 1000 ms) and the card of its rank (1250 ms), none
    // for the other card (1500 ms); the screen showed each later than its paint.
    TRandomEngine random(1);
    TComputerSeat seat(Steady, random);
    seat.CardOnShow(Target, Target, 1000 * Ms);
    seat.CardOnShow(SameRank, Target, 1250 * Ms);
    seat.CardOnShow(Other, Target, 1500 * Ms);
    seat.OnsetMoved(1250 * Ms, 1267 * Ms);
    seat.OnsetMoved(1500 * Ms, 1516 * Ms); // no press of its own: nothing moves
    seat.OnsetMoved(1000 * Ms, 1300 * Ms); // now later than the other press
    QCOMPARE(seat.TakePress(), 1667 * Ms);
    QCOMPARE(seat.TakePress(), 1700 * Ms);
    QCOMPARE(seat.TakePress(), std::nullopt);
}

void TestOpponent::sameSeedSameDecisionsAndTheDecksStayAsTheyWere()
{
    const auto play = [](bool withOpponent) {
        RandSeed(77);
        TComputerSeat seat(OpponentLevels[0], OpponentRandom());
        std::vector<std::int64_t> presses;
        if (withOpponent)
            for (int i = 0; i < 500; ++i) {
                seat.CardOnShow(Target, Target, 0);
                presses.push_back(seat.TakePress().value_or(-1));
            }
        TDeck deck;
        InitDeck(deck);
        ShuffleDeck(deck);
        return std::pair(deck, presses);
    };
    const auto [deck, presses] = play(true);
    QCOMPARE(play(true).second, presses);
    QVERIFY(play(false).first == deck);
}

void TestOpponent::computerSitsInSeat2OnlyAgainstOnePerson_data()
{
    QTest::addColumn<int>("opponent");
    QTest::addColumn<int>("players");
    QTest::addColumn<QString>("seated"); // the level's id, empty for none
    QTest::newRow("a person") << int(TOpponent::Person) << 2 << "";
    QTest::newRow("beginner") << int(TOpponent::Beginner) << 2 << "Beginner";
    QTest::newRow("expert") << int(TOpponent::Expert) << 2 << "Expert";
    QTest::newRow("one player: nobody in seat 2") << int(TOpponent::Good) << 1 << "";
}

void TestOpponent::computerSitsInSeat2OnlyAgainstOnePerson()
{
    QFETCH(int, opponent);
    QFETCH(int, players);
    QFETCH(QString, seated);
    Match match(TOpponent(opponent), players);
    const TOpponentLevel *level = match.game.Opponent();
    QCOMPARE(level ? QString::fromLatin1(level->id) : QString(), seated);
    // Taken over by New only.
    match.game.SetSettings(TSettings{.opponent = TOpponent::Average});
    QCOMPARE(match.game.Opponent(), level);
}

void TestOpponent::computerPressIsJudgedInSeat2AtItsOwnTime()
{
    Match match;
    match.startUntilAPressIsDue();
    const std::int64_t due = *match.game.View().opponentPressNs;
    const TCard onShow = match.game.cCurrent();
    const std::int64_t onset = *match.game.CurrentOnsetNs();
    QVERIFY(due - onset >= 150 * Ms);
    const std::optional<TStop> stop = match.game.OpponentPress("Computer (good)");
    QVERIFY(stop);
    QCOMPARE(stop->player, 2);
    QCOMPARE(stop->current, onShow);
    QCOMPARE(stop->reactionNs, due - onset);
    QCOMPARE(match.game.View().iScore2, stop->verdict.points);
    QCOMPARE(match.game.View().iScore1, 0);
    QCOMPARE(match.game.Log().Size(), std::size_t(1));
    QCOMPARE(match.game.Log().PlayerName(0), std::string("Computer (good)"));
    QCOMPARE(match.game.View().eval->sName, std::string("Computer (good)"));
}

void TestOpponent::noPressLandsAfterPauseFailureNewOrTheEnd_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("pause") << "pause";
    QTest::newRow("pause and resume") << "resume";
    QTest::newRow("a picture fails") << "fail";
    QTest::newRow("new") << "new";
    QTest::newRow("player 1 stops on the target") << "won";
}

void TestOpponent::noPressLandsAfterPauseFailureNewOrTheEnd()
{
    QFETCH(QString, action);
    Match match;
    match.startUntilAPressIsDue();
    if (action == "won") {
        for (int i = 0; i < TDeck::Size && match.game.cCurrent() != match.game.cTarget(); ++i)
            match.tick();
        QCOMPARE(match.game.Press(1, "Ann", match.now)->verdict.judgement, TJudgement::CorrectCard);
    } else if (action == "new") {
        match.game.New();
    } else if (action == "fail") {
        match.game.FailTick();
    } else {
        match.game.StartClick();
        if (action == "resume")
            match.game.StartClick();
    }
    const std::int64_t score2 = match.game.View().iScore2;
    QCOMPARE(match.game.View().opponentPressNs, std::nullopt);
    QCOMPARE(match.game.OpponentPress("Computer (good)"), std::nullopt);
    QCOMPARE(match.game.View().iScore2, score2);
}

QTEST_GUILESS_MAIN(TestOpponent)
#include "tst_opponent.moc"
