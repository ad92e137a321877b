// SPDX-License-Identifier: GPL-3.0-or-later
#include "deck.h"
#include "nanoseconds.h"
#include "opponent.h"
#include "random.h"
#include "tgame.h"

#include <QTest>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

using namespace game;

namespace {
// The second number is the rank: SameRank shares the 7 and differs in the first number, Other
// shares the 2 and differs in rank. Together they reach the three separate stop rates of a level.
const TCard Target{2, 7};
const TCard SameRank{0, 7};
const TCard Other{2, 8};

// A level that always stops on the target and its rank, never elsewhere, after mu and nothing more;
// it notes nothing, and withholds no press of these scripts.
constexpr TOpponentLevel Steady{"Steady", "", "", 400, 1e-9, 1e-9, 0.0, 1.0, 0.0, 0.0, 1000, 1e-9};

// A game against the computer, its cards on show every 250 ms of a clock kept here.
struct Match {
    TGame game;
    // Nanoseconds. It is the onset given to the next card, so after a tick it already stands 250
    // ms past the card on show.
    std::int64_t now = 1000 * Ms;

    // The seed comes before New so that each run plays the same cards and decisions. The settings
    // come before it too, since the opponent is taken over by New only.
    explicit Match(TOpponent opponent = TOpponent::Good, int players = 2)
    {
        RandSeed(5);
        game.SetSettings(TSettings{.iPlayers = players, .opponent = opponent, .iInterval = 250});
        game.New();
    }

    // Without a proposed step neither the game nor the clock moves. Otherwise the card gets the
    // time before the advance: the first 1000 ms, the second 1250 ms.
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
        // Stops right after the card that brought the press, so that card is still on show when a
        // test goes on. The bound of four decks turns a computer that never presses into a failure
        // instead of an endless loop.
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
    void stopTimesAndNotingFollowTheLevel_data();
    void stopTimesAndNotingFollowTheLevel();
    void scriptedCyclesGetTheirPresses_data();
    void scriptedCyclesGetTheirPresses();
    void theQuarterSecondIsWonByThoseWhoNoteThePredecessor_data();
    void theQuarterSecondIsWonByThoseWhoNoteThePredecessor();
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
    // Times are in milliseconds. The level is an index into OpponentLevels, so the rows depend on
    // the order of that array.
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
    // The root of N is 200, so the beginner's mean may stray by 5 * 161.55 / 200, about 4.04 ms,
    // and the expert's by about 1.40 ms. A smaller N widens the margin.
    constexpr int N = 40'000;
    double sum = 0.0;
    double squares = 0.0;
    for (int i = 0; i < N; ++i) {
        const double ms = double(model.DrawReactionNs()) / Ms;
        sum += ms;
        squares += ms * ms;
    }
    const double drawnMean = sum / N;
    // The mean of the squares less the square of the mean is the variance, so two running sums do
    // and no draw has to be kept.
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
    // Ten times the draws of the reaction test, because the rates are small: the expert's 0.0005
    // gives about 200 stops here, and five standard errors allow roughly 130 to 270.
    constexpr int N = 400'000;
    // Decide answers with no value when the card is let pass. The calls share one model and
    // generator, so each goes on where the last one ended.
    const auto rate = [&](TCard card) {
        int stops = 0;
        for (int i = 0; i < N; ++i)
            stops += model.Decide(card, Target).has_value();
        return double(stops) / N;
    };
    // Within five standard errors of a binomial count.
    const auto near = [](double measured, double p) { return std::abs(measured - p) < 5 * std::sqrt(p * (1 - p) / N); };
    // The level states how often the target is missed while rate counts stops, hence the
    // complement.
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
    constexpr TOpponentLevel hasty{"Hasty", "", "", 120, 40, 20, 0.0, 0.0, 0.0, 0.0, 200, 30};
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

void TestOpponent::stopTimesAndNotingFollowTheLevel_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<double>("stopMean");
    QTest::addColumn<double>("stopDeviation");
    QTest::addColumn<double>("learnRate");
    QTest::newRow("beginner") << 0 << 260.0 << 50.0 << 0.10;
    QTest::newRow("average") << 1 << 240.0 << 40.0 << 0.45;
    QTest::newRow("good") << 2 << 220.0 << 35.0 << 0.75;
    QTest::newRow("expert") << 3 << 200.0 << 30.0 << 0.95;
}

void TestOpponent::stopTimesAndNotingFollowTheLevel()
{
    QFETCH(int, level);
    QFETCH(double, stopMean);
    QFETCH(double, stopDeviation);
    QFETCH(double, learnRate);
    const TOpponentLevel &row = OpponentLevels[std::size_t(level)];
    TRandomEngine random(31);
    TOpponentModel model(row, random);
    constexpr int N = 40'000;
    double sum = 0.0;
    double squares = 0.0;
    for (int i = 0; i < N; ++i) {
        const double ms = double(model.DrawStopNs()) / Ms;
        sum += ms;
        squares += ms * ms;
    }
    const double mean = sum / N;
    const double deviation = std::sqrt(squares / N - mean * mean);
    QVERIFY2(std::abs(mean - stopMean) < 5 * stopDeviation / std::sqrt(double(N)), qPrintable(QString::number(mean)));
    QVERIFY2(std::abs(deviation - stopDeviation) < 0.03 * stopDeviation, qPrintable(QString::number(deviation)));

    // One pass of the target in each of N rounds: the card before it is noted at the level's rate,
    // and a new round's target forgets it.
    TComputerSeat seat(row, random);
    int noted = 0;
    for (int i = 0; i < N; ++i) {
        seat.TargetOnShow();
        QCOMPARE(seat.Predecessor(), std::nullopt);
        seat.CardOnShow(SameRank, Target, 0, 2000 * Ms);
        seat.CardOnShow(Target, Target, 2000 * Ms, 2000 * Ms);
        seat.Cancel();
        if (seat.Predecessor()) {
            QCOMPARE(*seat.Predecessor(), SameRank);
            ++noted;
        }
    }
    const double rate = double(noted) / N;
    QVERIFY2(std::abs(rate - learnRate) < 5 * std::sqrt(learnRate * (1 - learnRate) / N) + 1e-9,
             qPrintable(QString::number(rate)));
}

namespace {
// A cycle of five cards, the target third; B comes before it.
const TCard A{0, 1};
const TCard B{1, 2};
const TCard C{3, 4};
const TCard D{0, 9};
const std::array<TCard, 5> Cycle{A, B, Target, C, D};

// A level that stops on the target only, never misses it, presses exactly muMs after its cue, and
// withholds a press its card's change comes more than stopMs before.
constexpr TOpponentLevel sure(double muMs, double learnRate, double stopMs)
{
    return TOpponentLevel{"Sure", "", "", muMs, 1e-9, 1e-9, 0.0, 0.0, 0.0, learnRate, stopMs, 1e-9};
}

// Three passes of the cycle at paceMs, from the first card's onset at 1 s; from the second pass on the
// target comes lateMs after its time (a frame that was late), the card after it on time. The cards the
// seat's presses land on, each judged against the card on screen at the press, as the game does;
// a press due with a card's onset is made before it.
QList<TCard> playCycle(const TOpponentLevel &level, int paceMs, int lateMs)
{
    TRandomEngine random(1);
    TComputerSeat seat(level, random);
    seat.TargetOnShow();
    std::vector<std::pair<std::int64_t, TCard>> onScreen;
    QList<TCard> landed;
    const auto pressUntil = [&](std::int64_t until) {
        while (seat.NextPressNs() && *seat.NextPressNs() <= until) {
            const std::int64_t at = *seat.TakePress();
            auto card = std::find_if(onScreen.rbegin(), onScreen.rend(), [at](const auto &s) { return s.first < at; });
            landed << (card == onScreen.rend() ? TCard{} : card->second);
        }
    };
    std::int64_t due = 1000 * Ms;
    for (int pass = 0; pass < 3; ++pass)
        for (const TCard card : Cycle) {
            const std::int64_t onset = due + (card == Target && pass > 0 ? lateMs * Ms : 0);
            pressUntil(onset);
            seat.CardOnShow(card, Target, onset, paceMs * Ms);
            onScreen.emplace_back(onset, card);
            due += paceMs * Ms;
        }
    pressUntil(due + 10'000 * Ms);
    return landed;
}
} // namespace

void TestOpponent::scriptedCyclesGetTheirPresses_data()
{
    QTest::addColumn<double>("muMs");
    QTest::addColumn<double>("learnRate");
    QTest::addColumn<double>("stopMs");
    QTest::addColumn<int>("paceMs");
    QTest::addColumn<int>("lateMs");
    QTest::addColumn<QList<TCard>>("landed"); // one card for each press made, in turn
    // Unnoted: a press 400 ms after the target's onset answers the target it saw; it is never held
    // back, so it lands late on the card after.
    QTest::newRow("nothing noted: late on the next card") << 400.0 << 0.0 << 200.0 << 250 << 0 << QList<TCard>{C, C, C};
    // 480 ms: the change came 230 ms before, more than the stop time, yet a press that answers the
    // card itself is not withheld.
    QTest::newRow("nothing noted: a press that answers its card is not withheld")
        << 480.0 << 0.0 << 200.0 << 250 << 0 << QList<TCard>{C, C, C};
    // Noted at the first pass; from the second on, 300 ms after B's onset is 50 ms into the target.
    QTest::newRow("the predecessor noted: on the target from the second pass")
        << 300.0 << 1.0 << 200.0 << 250 << 0 << QList<TCard>{C, Target, Target};
    // At half a second the target's own onset is early enough: noted or not, it answers the target.
    QTest::newRow("the predecessor noted at a slow pace: on the target itself")
        << 300.0 << 1.0 << 200.0 << 500 << 0 << QList<TCard>{Target, Target, Target};
    // The target 100 ms late on screen: the press timed from B comes while B is still there.
    QTest::newRow("the predecessor noted, the target late: on the predecessor")
        << 300.0 << 1.0 << 200.0 << 250 << 100 << QList<TCard>{C, B, B};
    // The first pass answers the target it saw, 600 ms late, on D. Then 600 ms after B: 100 ms
    // after the target was replaced, within the stop time, so it lands on C.
    QTest::newRow("the predecessor noted, slow: beaten by the change after the target")
        << 600.0 << 1.0 << 200.0 << 250 << 0 << QList<TCard>{D, C, C};
    // A stop time of 50 ms: the presses planned from B are withheld; the first pass's is not.
    QTest::newRow("the predecessor noted, slow: withheld") << 600.0 << 1.0 << 50.0 << 250 << 0 << QList<TCard>{D};
}

void TestOpponent::scriptedCyclesGetTheirPresses()
{
    QFETCH(double, muMs);
    QFETCH(double, learnRate);
    QFETCH(double, stopMs);
    QFETCH(int, paceMs);
    QFETCH(int, lateMs);
    QFETCH(QList<TCard>, landed);
    QCOMPARE(playCycle(sure(muMs, learnRate, stopMs), paceMs, lateMs), landed);
}

void TestOpponent::theQuarterSecondIsWonByThoseWhoNoteThePredecessor_data()
{
    // Rounds of 52 cards at 0.25 s, the computer alone: the share it ends within three passes of the
    // target, with the levels' own figures and the program's generator.
    QTest::addColumn<int>("opponent");
    QTest::addColumn<double>("least");
    QTest::addColumn<double>("most");
    QTest::newRow("expert: most") << int(TOpponent::Expert) << 0.6 << 1.0;
    QTest::newRow("beginner: few") << int(TOpponent::Beginner) << 0.0 << 0.2;
}

void TestOpponent::theQuarterSecondIsWonByThoseWhoNoteThePredecessor()
{
    QFETCH(int, opponent);
    QFETCH(double, least);
    QFETCH(double, most);
    Match match{TOpponent(opponent)};
    const TOpponentLevel &level = *match.game.Opponent();
    constexpr int Rounds = 200;
    int won = 0;
    for (int round = 0; round < Rounds; ++round) {
        match.game.StartClick();
        std::int64_t next = match.now;
        int passes = 0;
        while (match.game.bRunning() && passes <= 3) {
            if (const auto press = match.game.View().opponentPressNs; press && *press <= next) {
                QVERIFY(match.game.OpponentPress(level.name));
                continue;
            }
            match.now = next;
            const std::optional<TStep> step = match.game.ProposeTick();
            match.game.CommitTick(*step, match.now);
            passes += match.game.cCurrent() == match.game.cTarget() && match.game.CurrentOnsetNs() == match.now;
            next = match.now + match.game.View().iTimerInterval * Ms;
        }
        if (match.game.bRunning()) {
            match.game.New(match.now);
            continue;
        }
        ++won;
        const TStop last = match.game.Log().Stop(match.game.Log().Size() - 1);
        QCOMPARE(last.verdict.judgement, TJudgement::CorrectCard);
        QVERIFY(*last.reactionNs < 250 * Ms); // on the target's own time on screen
    }
    const double share = double(won) / Rounds;
    QVERIFY2(share >= least && share <= most, qPrintable(QString::number(share)));
}

void TestOpponent::seatMakesItsPressesInTimeOrderUntilCancelled()
{
    // Cards every 250 ms, each press 400 ms after its card: the target's press is still due when
    // the next card (of its rank) is on show, and comes first.
    TRandomEngine random(1);
    TComputerSeat seat(Steady, random);
    QCOMPARE(seat.NextPressNs(), std::nullopt);
    seat.CardOnShow(Target, Target, 1000 * Ms, 250 * Ms);
    seat.CardOnShow(SameRank, Target, 1250 * Ms, 250 * Ms);
    seat.CardOnShow(Other, Target, 1500 * Ms, 250 * Ms);
    QCOMPARE(seat.NextPressNs(), 1400 * Ms);
    QCOMPARE(seat.TakePress(), 1400 * Ms);
    QCOMPARE(seat.TakePress(), 1650 * Ms);
    QCOMPARE(seat.TakePress(), std::nullopt);

    seat.CardOnShow(Target, Target, 2000 * Ms, 250 * Ms);
    seat.Cancel();
    QCOMPARE(seat.NextPressNs(), std::nullopt);
}

void TestOpponent::aPressMovesWithItsCardsReportedOnset()
{
    // Presses 400 ms after the target (painted at 1000 ms) and the card of its rank (1250 ms), none
    // for the other card (1500 ms); the screen showed each later than its paint.
    TRandomEngine random(1);
    TComputerSeat seat(Steady, random);
    seat.CardOnShow(Target, Target, 1000 * Ms, 250 * Ms);
    seat.CardOnShow(SameRank, Target, 1250 * Ms, 250 * Ms);
    seat.CardOnShow(Other, Target, 1500 * Ms, 250 * Ms);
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
                seat.CardOnShow(Target, Target, 0, 250 * Ms);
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
    // Compares the pointers. No row seats Average, so a level taken over too early would show
    // here.
    QCOMPARE(match.game.Opponent(), level);
}

void TestOpponent::computerPressIsJudgedInSeat2AtItsOwnTime()
{
    Match match;
    match.startUntilAPressIsDue();
    const std::int64_t due = *match.game.View().opponentPressNs;
    const TCard onShow = match.game.cCurrent();
    const std::int64_t onset = *match.game.CurrentOnsetNs();
    // The card on show is the one that brought this press, so the difference is a single reaction
    // and the floor applies to it.
    QVERIFY(due - onset >= 150 * Ms);
    const std::optional<TStop> stop = match.game.OpponentPress("Computer (good)");
    QVERIFY(stop);
    QCOMPARE(stop->player, 2);
    QCOMPARE(stop->current, onShow);
    // Measured to the due time and not to match.now, which is 250 ms past the onset whatever the
    // reaction was.
    QCOMPARE(stop->reactionNs, due - onset);
    // The press may fall on the target or on a wrong card, so the score is compared with the
    // verdict's points and not with a fixed number.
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
        // Plays on until the target itself is on show, with no tick if it already is; one deck is
        // the limit.
        for (int i = 0; i < TDeck::Size && match.game.cCurrent() != match.game.cTarget(); ++i)
            match.tick();
        QCOMPARE(match.game.Press(1, "Ann", match.now)->verdict.judgement, TJudgement::CorrectCard);
    } else if (action == "new") {
        match.game.New();
    } else if (action == "fail") {
        match.game.FailTick();
    } else {
        // The game is running, so this click pauses it and a further one resumes it. Resuming must
        // not bring the old press back.
        match.game.StartClick();
        if (action == "resume")
            match.game.StartClick();
    }
    // Read after the action, since only a change made by the refused press below matters.
    const std::int64_t score2 = match.game.View().iScore2;
    QCOMPARE(match.game.View().opponentPressNs, std::nullopt);
    QCOMPARE(match.game.OpponentPress("Computer (good)"), std::nullopt);
    QCOMPARE(match.game.View().iScore2, score2);
}

QTEST_GUILESS_MAIN(TestOpponent)
#include "tst_opponent.moc"
