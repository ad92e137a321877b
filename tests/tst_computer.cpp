// SPDX-License-Identifier: GPL-3.0-or-later
#include "deadline.h"
#include "fakeclock.h"
#include "nanoseconds.h"
#include "tfstatistics.h"
#include "tfzelto.h"
#include "windowfixture.h"

#include <QAction>
#include <QHeaderView>
#include <QTableView>
#include <QTableWidget>
#include <algorithm>

using namespace game;

namespace {
// Moves time on to `until`, delivering each tick of the pacer and each press of the computer at its
// own deadline, in the order of their times, as the system timers would; stops early once `done`.
template <typename Done> void runUntil(const TfZelto &w, std::int64_t until, Done done)
{
    timing::PacingClock *pacer = parts(w).tiZelto;
    timing::Deadline *computer = parts(w).tiOpponent;
    while (!done()) {
        const std::int64_t next = std::min({until, pacer->isActive() ? pacer->deadline() : until,
                                            computer->isActive() ? computer->deadline() : until});
        fakeNow = std::max(fakeNow, next);
        if (computer->isActive() && computer->deadline() <= fakeNow)
            computer->wake(); // a press due with a tick is made before that tick's card is painted
        else if (pacer->isActive() && pacer->deadline() <= fakeNow)
            pacer->wake();
        else
            return;
    }
}

void runUntil(const TfZelto &w, std::int64_t until)
{
    runUntil(w, until, [] { return false; });
}

// A new game against that item's opponent, on a seeded deck and seeded decisions.
void playAgainst(TfZelto &w, QAction *item)
{
    item->trigger();
    parts(w).mGameNew->trigger();
    RandSeed(3);
}

// Cards go by, and won rounds start again, until the target is on show and the computer will stop
// on it before the next card.
void runUntilTheComputerStopsOnTheTarget(const TfZelto &w)
{
    const auto ready = [&w] {
        const timing::Deadline *computer = parts(w).tiOpponent;
        return w.Game().cCurrent() == w.Game().cTarget() && computer->isActive() &&
               computer->deadline() < parts(w).tiZelto->deadline();
    };
    runUntil(w, fakeNow + 600'000 * Ms, [&] {
        if (w.Game().Round() == TGame::TRound::Idle) // won by a press decided on an earlier card
            parts(w).btStart->click();
        return ready();
    });
    QVERIFY(ready());
}

QList<QAction *> opponentItems(const TfZelto &w)
{
    return {parts(w).mSettingsOpponentPerson, parts(w).mSettingsOpponentBeginner, parts(w).mSettingsOpponentAverage,
            parts(w).mSettingsOpponentGood, parts(w).mSettingsOpponentExpert};
}
} // namespace

// The computer opponent in the window, on a clock moved by the tests.
class TestComputer : public QObject {
    Q_OBJECT

private slots:
    void eachLevelIsOneItemTakenOverByNew_data();
    void eachLevelIsOneItemTakenOverByNew();
    void aComputerMeansTwoPlayersAndOnePlayerMeansNone();
    void computerPlaysAsPlayer2InTheResultLineAndTheStatistics();
    void firstPressInACardIsJudgedFirst_data();
    void firstPressInACardIsJudgedFirst();
    void slowComputerAtAQuarterSecondStopsOnTheNextCard();
    void expertAtAQuarterSecondPressesFromTheCardBeforeTheTarget();
    void pressDueAtPauseOrNewNeverLands_data();
    void pressDueAtPauseOrNewNeverLands();

private:
    FakeClock clock;
};

void TestComputer::eachLevelIsOneItemTakenOverByNew_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("name");
    QTest::newRow("beginner") << "mSettingsOpponentBeginner" << "Computer: beginner" << "Computer (beginner)";
    QTest::newRow("average") << "mSettingsOpponentAverage" << "Computer: average" << "Computer (average)";
    QTest::newRow("good") << "mSettingsOpponentGood" << "Computer: good" << "Computer (good)";
    QTest::newRow("expert") << "mSettingsOpponentExpert" << "Computer: expert" << "Computer (expert)";
}

void TestComputer::eachLevelIsOneItemTakenOverByNew()
{
    QFETCH(QString, item);
    QFETCH(QString, caption);
    QFETCH(QString, name);
    TfZelto w;
    const WindowParts &p = parts(w);
    QCOMPARE(p.mSettingsOpponent->title(), QStringLiteral("Opponent"));
    QCOMPARE(p.mSettingsOpponentPerson->text(), QStringLiteral("A person"));
    QAction *chosen = w.findChild<QAction *>(item);
    QCOMPARE(chosen->text(), caption);
    for (QAction *other : opponentItems(w))
        QCOMPARE(other->isChecked(), other == p.mSettingsOpponentPerson);

    chosen->trigger();
    for (QAction *other : opponentItems(w))
        QCOMPARE(other->isChecked(), other == chosen);
    QVERIFY(p.mSettingsPlayers2->isChecked());
    // Until New, player 2 is the person who was there.
    QCOMPARE(p.edName2->text(), QStringLiteral("Player 2"));
    QVERIFY(!p.edName2->isReadOnly());

    p.mGameNew->trigger();
    QCOMPARE(p.edName2->text(), name);
    QVERIFY(p.edName2->isReadOnly() && p.edKey2->isReadOnly());
    QVERIFY(p.edKey2->text().isEmpty()); // the keyboard has no key of player 2
    // Its name is read from its start, whole in the tip where the field is too narrow.
    QCOMPARE(p.edName2->cursorPosition(), 0);
    QCOMPARE(p.edName2->toolTip(), name);
    // Not even through an input method, which Qt's read-only edit would take.
    commitText(p.edKey2, QStringLiteral("\u00E9"));
    commitText(p.edName2, QStringLiteral("\u00E9"));
    QVERIFY(p.edKey2->text().isEmpty());
    QCOMPARE(p.edName2->text(), name);
    QVERIFY(!p.edName2->isHidden());
    QCOMPARE(QString::fromLatin1(w.Game().Opponent()->name), name);

    // A person takes the seat back at the next New, and types a name and a key again.
    p.mSettingsOpponentPerson->trigger();
    QVERIFY(p.edName2->isReadOnly());
    p.mGameNew->trigger();
    QVERIFY(!p.edName2->isReadOnly() && !p.edKey2->isReadOnly());
    QVERIFY(p.edName2->text().isEmpty() && p.edKey2->text().isEmpty());
    QVERIFY(p.edName2->toolTip().isEmpty() && p.edName2->font() == w.font());
    QCOMPARE(w.Game().Opponent(), nullptr);
}

void TestComputer::aComputerMeansTwoPlayersAndOnePlayerMeansNone()
{
    TfZelto w;
    const WindowParts &p = parts(w);
    p.mSettingsPlayers1->trigger();
    p.mSettingsOpponentAverage->trigger();
    QVERIFY(p.mSettingsPlayers2->isChecked() && !p.mSettingsPlayers1->isChecked());
    QCOMPARE(w.Game().Settings().iPlayers, 2);

    p.mSettingsPlayers1->trigger();
    QVERIFY(p.mSettingsOpponentPerson->isChecked() && !p.mSettingsOpponentAverage->isChecked());
    p.mGameNew->trigger();
    QCOMPARE(w.Game().Opponent(), nullptr);
    QVERIFY(p.edName2->isHidden());
}

void TestComputer::computerPlaysAsPlayer2InTheResultLineAndTheStatistics()
{
    TfZelto w;
    const WindowParts &p = parts(w);
    playAgainst(w, p.mSettingsOpponentGood);
    p.mGameStatistics->trigger();
    TfStatistics *statistics = p.fStatistics(w);
    p.btStart->click();
    runUntil(w, fakeNow + 600'000 * Ms, [&w] { return w.Game().Log().Size() > 0; });
    QCOMPARE(w.Game().Log().Size(), std::size_t(1));

    const TStop stop = w.Game().Log().Stop(0);
    QCOMPARE(stop.player, 2);
    QVERIFY(stop.reactionNs && *stop.reactionNs >= 0);
    QVERIFY(wholeResultLine(w).startsWith(QStringLiteral("Computer (good): ")));
    QCOMPARE(p.edScore2->text(), QString::number(stop.verdict.points));
    QCOMPARE(p.edScore1->text(), QStringLiteral("0"));
    QCOMPARE(statistics->tbStatistics->horizontalHeaderItem(1)->text(), QStringLiteral("Computer (good)"));
    QCOMPARE(statistics->tbStatistics->item(0, 1)->text(), QStringLiteral("1")); // its stops
    QCOMPARE(statistics->tbStatistics->item(0, 0)->text(), QStringLiteral("0"));
    QCOMPARE(statistics->tbStops->model()->index(0, 1).data().toString(), QStringLiteral("Computer (good)"));
}

void TestComputer::firstPressInACardIsJudgedFirst_data()
{
    QTest::addColumn<bool>("personFirst");
    QTest::newRow("the person first") << true;
    QTest::newRow("the computer first") << false;
}

void TestComputer::firstPressInACardIsJudgedFirst()
{
    QFETCH(bool, personFirst);
    TfZelto w;
    const WindowParts &p = parts(w);
    playAgainst(w, p.mSettingsOpponentGood);
    p.btStart->click();
    runUntilTheComputerStopsOnTheTarget(w);
    const std::int64_t due = p.tiOpponent->deadline();
    // Stops on other cards may have come before.
    const std::size_t before = w.Game().Log().Size();
    const qint64 score1 = p.edScore1->text().toLongLong();
    const qint64 score2 = p.edScore2->text().toLongLong();

    // The person's press 1 ms before or after the computer's, on the same card; the first one ends
    // the round, and the other is judged no more.
    fakeNow = personFirst ? due - Ms : due;
    if (personFirst)
        press(w, QStringLiteral("y"));
    else
        QVERIFY(computerPress(w));
    fakeNow += Ms;
    if (personFirst)
        QVERIFY(!computerPress(w));
    else
        press(w, QStringLiteral("y"));

    QCOMPARE(w.Game().Log().Size(), before + 1);
    QCOMPARE(w.Game().Log().Stop(before).player, personFirst ? 1 : 2);
    QCOMPARE(w.Game().Log().Stop(before).verdict.judgement, TJudgement::CorrectCard);
    QCOMPARE(p.edScore1->text().toLongLong() - score1, personFirst ? 10 : 0);
    QCOMPARE(p.edScore2->text().toLongLong() - score2, personFirst ? 0 : 10);
    QCOMPARE(p.btStart->text(), QStringLiteral("Start"));
    QVERIFY(!p.tiOpponent->isActive());
}

void TestComputer::slowComputerAtAQuarterSecondStopsOnTheNextCard()
{
    // A good computer mostly needs over 250 ms: the press it decided on at the target's onset comes
    // when the next card is on show, and is judged against that card.
    TfZelto w;
    const WindowParts &p = parts(w);
    p.mSettingsTime25->trigger();
    playAgainst(w, p.mSettingsOpponentGood);
    p.btStart->click();
    const auto slowOnTheTarget = [&w] {
        const timing::Deadline *computer = parts(w).tiOpponent;
        const std::int64_t nextTick = parts(w).tiZelto->deadline();
        return w.Game().cCurrent() == w.Game().cTarget() && computer->isActive() && computer->deadline() > nextTick &&
               computer->deadline() < nextTick + 250 * Ms;
    };
    runUntil(w, fakeNow + 600'000 * Ms, [&] {
        if (w.Game().Round() == TGame::TRound::Idle) // a press fast enough, or one decided earlier, won it
            p.btStart->click();
        return slowOnTheTarget();
    });
    QVERIFY(slowOnTheTarget());
    const std::int64_t due = p.tiOpponent->deadline();
    const std::int64_t nextOnset = p.tiZelto->deadline(); // painted at once on the test's clock
    const int nextPos = w.Game().iCardPos() > TDeck::Size ? 1 : w.Game().iCardPos();
    const TCard next = w.Game().aDeck()[nextPos];
    const TCard target = w.Game().cTarget();
    runUntil(w, due);

    const TReactionLog &log = w.Game().Log();
    QVERIFY(!log.Empty());
    const TStop stop = log.Stop(log.Size() - 1);
    QCOMPARE(stop.player, 2);
    QCOMPARE(stop.current, next);
    QCOMPARE(stop.reactionNs, due - nextOnset);
    QCOMPARE(stop.verdict.judgement, next.Rank == target.Rank ? TJudgement::BadSuit : TJudgement::WrongCard);
    QCOMPARE(p.btStart->text(), QStringLiteral("Pause")); // the round goes on
    // Every stop of the computer is timed from the card on show at its press.
    for (std::size_t i = 0; i < log.Size(); ++i)
        QVERIFY(log.Stop(i).reactionNs && *log.Stop(i).reactionNs >= 0 && *log.Stop(i).reactionNs < 250 * Ms);
}

void TestComputer::expertAtAQuarterSecondPressesFromTheCardBeforeTheTarget()
{
    // Once it has noted the card before the target, the expert presses its reaction time after that
    // card's onset: the press is due while the target is on show, and wins the round.
    TfZelto w;
    const WindowParts &p = parts(w);
    p.mSettingsTime25->trigger();
    playAgainst(w, p.mSettingsOpponentExpert);
    p.btStart->click();
    const auto pressFromThePredecessor = [&w] {
        const TGame &game = w.Game();
        const timing::Deadline *computer = parts(w).tiOpponent;
        const int next = game.iCardPos() > TDeck::Size ? 1 : game.iCardPos();
        const std::int64_t nextTick = parts(w).tiZelto->deadline();
        return game.sPhase() == "seq" && game.aDeck()[next] == game.cTarget() && computer->isActive() &&
               computer->deadline() > nextTick && computer->deadline() < nextTick + 250 * Ms;
    };
    runUntil(w, fakeNow + 600'000 * Ms, [&] {
        if (w.Game().Round() == TGame::TRound::Idle)
            p.btStart->click();
        return pressFromThePredecessor();
    });
    QVERIFY(pressFromThePredecessor());
    const std::int64_t due = p.tiOpponent->deadline();
    const std::int64_t targetOnset = p.tiZelto->deadline();
    runUntil(w, due);
    const TStop stop = w.Game().Log().Stop(w.Game().Log().Size() - 1);
    QCOMPARE(stop.player, 2);
    QCOMPARE(stop.verdict.judgement, TJudgement::CorrectCard);
    QCOMPARE(stop.reactionNs, due - targetOnset);
    QCOMPARE(p.btStart->text(), QStringLiteral("Start"));
}

void TestComputer::pressDueAtPauseOrNewNeverLands_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("pause, resume after the press was due") << "pause";
    QTest::newRow("new") << "new";
}

void TestComputer::pressDueAtPauseOrNewNeverLands()
{
    QFETCH(QString, action);
    TfZelto w;
    const WindowParts &p = parts(w);
    playAgainst(w, p.mSettingsOpponentExpert);
    p.btStart->click();
    runUntilTheComputerStopsOnTheTarget(w);
    const std::int64_t due = p.tiOpponent->deadline();
    const std::size_t stops = action == "new" ? 0 : w.Game().Log().Size(); // stops on other cards before
    const QString score2 = action == "new" ? QStringLiteral("0") : p.edScore2->text();
    if (action == "new")
        p.mGameNew->trigger();
    else
        p.btStart->click();
    QVERIFY(!p.tiOpponent->isActive());
    runUntil(w, due + 1000 * Ms);
    if (action == "pause") {
        p.btStart->click(); // resumed: the next card comes a whole interval later
        QVERIFY(!p.tiOpponent->isActive());
        runUntil(w, fakeNow + 400 * Ms);
    }
    QCOMPARE(w.Game().Log().Size(), stops);
    QCOMPARE(p.edScore2->text(), score2);
}

ZELTO_WINDOW_TEST_MAIN(TestComputer)
#include "tst_computer.moc"
