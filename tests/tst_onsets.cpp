// SPDX-License-Identifier: GPL-3.0-or-later
// When a card was on screen, and which card a press is judged against.
#include "cardlog.h"
#include "nanoseconds.h"
#include "random.h"
#include "tgame.h"

#include <QTest>

using namespace game;

static_assert(TCardLog::EntryBytes < 32, "a day at the fastest pace must fit in a few megabytes");

namespace {
// A round under way: the target painted at 0, card A at 1000 ms and card B at 1500 ms, each due
// 0.2 ms before its paint.
struct Shows {
    TGame game;
    TCard a;
    TCard b;
    std::uint64_t aSerial = 0;
    std::uint64_t bSerial = 0;
    const TPlayerEntry player1{"Ann", "y"};
    const TPlayerEntry player2{"Bob", "m"};

    Shows()
    {
        RandSeed(5);
        game.New(-10 * Ms);
        game.StartClick();
        commit(0);
        aSerial = commit(1000 * Ms);
        a = game.cCurrent();
        bSerial = commit(1500 * Ms);
        b = game.cCurrent();
    }

    std::uint64_t commit(std::int64_t paintNs)
    {
        game.CommitTick(*game.ProposeTick(), paintNs, paintNs - 200'000);
        return game.LastCardSerial();
    }

    // The card a stop was judged against: "A", "B", or "-" for none.
    QString name(TCard card) const { return card == a ? "A" : card == b ? "B" : card == TCard{} ? "-" : "?"; }
};
} // namespace

class TestOnsets : public QObject {
    Q_OBJECT

private slots:
    void aPressIsJudgedAgainstTheCardOnScreenAtItsTime_data();
    void aPressIsJudgedAgainstTheCardOnScreenAtItsTime();
    void aReportAfterThePressLeavesTheStopAsJudged();
    void everyPressIsOneStopAndNoneIsTimedBeforeItsCard();
    void lateReportsOfEarlierCardsChangeNothing();
    void aCardNotShownIsNeverJudged();
    void theLogHoldsEveryCardShown();
    void timesOutsideTheCompactRangeReadBackWhole();
    void rowsAndExport();
    void newFreesTheLog();
};

void TestOnsets::aPressIsJudgedAgainstTheCardOnScreenAtItsTime_data()
{
    // Reports of A's and B's onsets (-1: none came yet) with their sources (0 paint, 1 vblank, 2 screen).
    QTest::addColumn<qint64>("aOnset");
    QTest::addColumn<int>("aSource");
    QTest::addColumn<qint64>("bOnset");
    QTest::addColumn<int>("bSource");
    QTest::addColumn<qint64>("press");
    QTest::addColumn<QString>("card");
    QTest::addColumn<qint64>("reaction"); // -1: none
    QTest::addColumn<QString>("source");

    // No presentation clock: the paint is the onset.
    QTest::newRow("paint: after A's paint")
        << -1LL << 0 << -1LL << 0 << 1'200'000'000LL << "A" << 200'000'000LL << "paint";
    QTest::newRow("paint: just before B's paint")
        << -1LL << 0 << -1LL << 0 << 1'499'999'999LL << "A" << 499'999'999LL << "paint";
    QTest::newRow("paint: at B's paint") << -1LL << 0 << -1LL << 0 << 1'500'000'000LL << "B" << 0LL << "paint";
    QTest::newRow("paint: before the first card") << -1LL << 0 << -1LL << 0 << 999'999'999LL << "-" << -1LL << "-";

    // Both onsets reported by the compositor.
    QTest::newRow("screen: after A's onset")
        << 1'016'000'000LL << 2 << 1'517'000'000LL << 2 << 1'100'000'000LL << "A" << 84'000'000LL << "screen";
    QTest::newRow("screen: after A's paint, before its onset")
        << 1'016'000'000LL << 2 << 1'517'000'000LL << 2 << 1'010'000'000LL << "-" << -1LL << "-";
    QTest::newRow("screen: after B's paint, before its onset")
        << 1'016'000'000LL << 2 << 1'517'000'000LL << 2 << 1'510'000'000LL << "A" << 494'000'000LL << "screen";
    QTest::newRow("screen: at B's onset")
        << 1'016'000'000LL << 2 << 1'517'000'000LL << 2 << 1'517'000'000LL << "B" << 0LL << "screen";
    QTest::newRow("vblank: after A's onset")
        << 1'016'000'000LL << 1 << -1LL << 0 << 1'100'000'000LL << "A" << 84'000'000LL << "vblank";

    // B's report not in yet when the press comes: B is not on screen until ReportWaitNs after its paint.
    QTest::newRow("pending: 5 ms after B's paint")
        << 1'016'000'000LL << 2 << -1LL << 0 << 1'505'000'000LL << "A" << 489'000'000LL << "screen";
    QTest::newRow("pending: just under the wait")
        << 1'016'000'000LL << 2 << -1LL << 0 << 1'599'999'999LL << "A" << 583'999'999LL << "screen";
    QTest::newRow("pending: the wait is over")
        << 1'016'000'000LL << 2 << -1LL << 0 << 1'600'000'000LL << "B" << 100'000'000LL << "paint";
    QTest::newRow("pending: only paint reports came, the paint is the onset")
        << 1'000'000'000LL << 0 << -1LL << 0 << 1'505'000'000LL << "B" << 5'000'000LL << "paint";
    // A discarded frame: the clock reports the paint, which ends the wait.
    QTest::newRow("discarded: B at its paint")
        << 1'016'000'000LL << 2 << 1'500'000'000LL << 0 << 1'505'000'000LL << "B" << 5'000'000LL << "paint";

    // A report before the paint counts as the paint: within a clock's rounding still from the
    // screen; further before it (a clock misread, the raw monotonic clock taken for the monotonic
    // one), no time the screen told.
    QTest::newRow("before the paint: 0.5 ms, at A's paint")
        << 999'500'000LL << 2 << -1LL << 0 << 1'000'000'000LL << "A" << 0LL << "screen";
    QTest::newRow("before the paint: 10 ms, at A's paint")
        << 990'000'000LL << 2 << -1LL << 0 << 1'000'000'000LL << "A" << 0LL << "paint";
    QTest::newRow("before the paint: 276 ms, vblank")
        << 724'000'000LL << 1 << -1LL << 0 << 1'100'000'000LL << "A" << 100'000'000LL << "paint";
    QTest::newRow("before the paint: before A's paint")
        << 990'000'000LL << 2 << -1LL << 0 << 995'000'000LL << "-" << -1LL << "-";
}

void TestOnsets::aPressIsJudgedAgainstTheCardOnScreenAtItsTime()
{
    QFETCH(qint64, aOnset);
    QFETCH(int, aSource);
    QFETCH(qint64, bOnset);
    QFETCH(int, bSource);
    QFETCH(qint64, press);
    QFETCH(QString, card);
    QFETCH(qint64, reaction);
    QFETCH(QString, source);
    Shows s;
    if (aOnset >= 0)
        s.game.CardOnset(s.aSerial, aOnset, static_cast<TOnsetSource>(aSource));
    if (bOnset >= 0)
        s.game.CardOnset(s.bSerial, bOnset, static_cast<TOnsetSource>(bSource));
    const std::optional<TStop> stop = s.game.React("m", s.player1, s.player2, press);
    QVERIFY(stop);
    QCOMPARE(s.name(stop->current), card);
    QCOMPARE(stop->reactionNs.value_or(-1), reaction);
    QCOMPARE(QString::fromLatin1(stop->reactionNs ? OnsetSourceText(stop->source) : "-"), source);
}

void TestOnsets::aReportAfterThePressLeavesTheStopAsJudged()
{
    Shows s;
    s.game.CardOnset(s.aSerial, 1'016 * Ms, TOnsetSource::Screen);
    const std::optional<TStop> early = s.game.React("y", s.player1, s.player2, 1'510 * Ms);
    s.game.CardOnset(s.bSerial, 1'517 * Ms, TOnsetSource::Screen);
    const std::optional<TStop> late = s.game.React("y", s.player1, s.player2, 1'520 * Ms);
    QVERIFY(early && late);
    QCOMPARE(s.name(early->current), QStringLiteral("A"));
    QCOMPARE(early->reactionNs, 494 * Ms);
    QCOMPARE(s.name(late->current), QStringLiteral("B"));
    QCOMPARE(late->reactionNs, 3 * Ms);
    QCOMPARE(s.game.CurrentOnsetNs(), 1'517 * Ms);
}

void TestOnsets::everyPressIsOneStopAndNoneIsTimedBeforeItsCard()
{
    // Presses every 0.25 ms from before A to past B's wait, B's report still to come: each is one
    // stop in the log, timed from an onset at or before it, or untimed before the first card.
    Shows s;
    s.game.CardOnset(s.aSerial, 1'016 * Ms, TOnsetSource::Screen);
    std::size_t stops = 0;
    for (std::int64_t press = 990 * Ms; press < 1'700 * Ms; press += 250'000) {
        const std::optional<TStop> stop = s.game.React("m", s.player1, s.player2, press);
        QVERIFY(stop);
        QCOMPARE(s.game.Log().Size(), ++stops);
        QVERIFY(stop->reactionNs ? *stop->reactionNs >= 0 : stop->current == TCard{});
        QVERIFY(stop->current == TCard{} || stop->current == s.a || stop->current == s.b);
        if (s.game.Round() == TGame::TRound::Idle) { // stopped on the target: later presses do not count
            QVERIFY(!s.game.React("m", s.player1, s.player2, press));
            break;
        }
    }
}

void TestOnsets::lateReportsOfEarlierCardsChangeNothing()
{
    Shows s;
    // The round won, the next one started: the report of the card it was won on comes after that.
    std::int64_t paint = 1'500 * Ms;
    while (s.game.cCurrent() != s.game.cTarget())
        s.commit(paint += 500 * Ms);
    const std::uint64_t won = s.game.LastCardSerial();
    QCOMPARE(s.game.React("y", s.player1, s.player2, paint + 300 * Ms)->verdict.judgement, TJudgement::CorrectCard);
    s.game.StartClick();
    s.game.CardOnset(won, paint + 17 * Ms, TOnsetSource::Screen);
    QVERIFY(!s.game.CurrentOnsetNs());
    s.game.CardOnset(1, 5 * Ms, TOnsetSource::Screen); // the last round's target
    QCOMPARE(s.game.TargetOnsetNs(), 0);

    // After New, no serial of the game before counts.
    const std::uint64_t old = s.bSerial;
    s.game.New(2'000 * Ms);
    s.game.StartClick();
    const std::uint64_t target = s.commit(2'001 * Ms);
    QVERIFY(target > old);
    for (const std::uint64_t serial : {std::uint64_t(0), s.aSerial, old, target + 1}) {
        s.game.CardOnset(serial, 2'010 * Ms, TOnsetSource::Screen);
        QCOMPARE(s.game.Cards().Show(0).onsetNs, 2'001 * Ms);
        QVERIFY(!s.game.Cards().Show(0).reported);
    }
    s.game.CardOnset(target, 2'010 * Ms, TOnsetSource::Screen);
    QCOMPARE(s.game.Cards().Show(0).onsetNs, 2'010 * Ms);
    QCOMPARE(s.game.TargetOnsetNs(), 2'010 * Ms);
    QCOMPARE(s.game.Cards().Size(), std::size_t(1));
}

// B was painted while the window was hidden: the round paused by itself; after Resume, a press
// before the next card is judged against no card, untimed, as the screen showed none of them.
void TestOnsets::aCardNotShownIsNeverJudged()
{
    Shows s;
    s.game.CardOnset(s.aSerial, 1'016 * Ms, TOnsetSource::Screen);
    s.game.CardOnset(s.bSerial, -1, TOnsetSource::NotShown);
    QCOMPARE(s.game.Round(), TGame::TRound::Paused);
    QVERIFY(!s.game.React("y", s.player1, s.player2, 1'600 * Ms));
    QCOMPARE(s.game.Cards().Show(2).source, TOnsetSource::NotShown);
    QCOMPARE(s.game.Cards().ExportRow(2)[5], std::string());
    s.game.StartClick();
    const std::optional<TStop> stop = s.game.React("y", s.player1, s.player2, 1'700 * Ms);
    QVERIFY(stop);
    QCOMPARE(s.name(stop->current), QStringLiteral("-"));
    QVERIFY(!stop->reactionNs);
    // A press timed before B's paint is still A's.
    const std::optional<TStop> earlier = s.game.React("m", s.player1, s.player2, 1'400 * Ms);
    QCOMPARE(s.name(earlier->current), QStringLiteral("A"));
}

void TestOnsets::theLogHoldsEveryCardShown()
{
    Shows s;
    s.game.CardOnset(s.bSerial, 1'517 * Ms, TOnsetSource::Screen);
    const TCardLog &log = s.game.Cards();
    QCOMPARE(log.Size(), std::size_t(3));
    QCOMPARE(log.OriginNs(), -10 * Ms);
    const TCardShow target = log.Show(0);
    const TCardShow a = log.Show(1);
    const TCardShow b = log.Show(2);
    QCOMPARE(target.round, 1);
    QCOMPARE(target.position, 0);
    QVERIFY(target.card == s.game.cTarget());
    QCOMPARE(a.position, 1);
    QVERIFY(a.card == s.a && a.card == s.game.aDeck()[1]);
    QCOMPARE(a.dueNs, 999'800'000);
    QCOMPARE(a.paintNs, 1'000 * Ms);
    QCOMPARE(a.onsetNs, 1'000 * Ms);
    QCOMPARE(a.source, TOnsetSource::Paint);
    QVERIFY(!a.reported);
    QCOMPARE(b.position, 2);
    QVERIFY(b.card == s.b && b.card == s.game.aDeck()[2]);
    QCOMPARE(b.paintNs, 1'500 * Ms);
    QCOMPARE(b.onsetNs, 1'517 * Ms);
    QCOMPARE(b.source, TOnsetSource::Screen);
    QVERIFY(b.reported);

    // The round won, the next one logs on under its own number.
    std::int64_t paint = 1'500 * Ms;
    while (s.game.cCurrent() != s.game.cTarget())
        s.commit(paint += 500 * Ms);
    const std::optional<TStop> won = s.game.React("y", s.player1, s.player2, paint + 300 * Ms);
    QVERIFY(won && won->verdict.judgement == TJudgement::CorrectCard);
    s.game.StartClick();
    s.commit(paint + 1'000 * Ms);
    QCOMPARE(log.Show(log.Size() - 1).round, 2);
    QCOMPARE(log.Show(log.Size() - 1).position, 0);
}

void TestOnsets::timesOutsideTheCompactRangeReadBackWhole()
{
    TCardLog log;
    log.Add(1, 5, TCard{0, 1}, 5'000 * Ms, 9'000 * Ms);       // painted 4 s late
    log.Add(1, 6, TCard{0, 2}, 9'250 * Ms, 9'250'100'000);    // in the range
    log.Add(1, 7, TCard{0, 3}, INT64_MIN / 2, INT64_MAX / 2); // far outside it
    log.SetOnset(1, 19'000 * Ms, TOnsetSource::Screen);       // a hidden window, shown 10 s later
    QCOMPARE(log.Show(0).dueNs, 5'000 * Ms);
    QCOMPARE(log.Show(0).onsetNs, 9'000 * Ms);
    QCOMPARE(log.Show(1).dueNs, 9'250 * Ms);
    QCOMPARE(log.Show(1).onsetNs, 19'000 * Ms);
    QCOMPARE(log.Show(2).dueNs, INT64_MIN / 2);
    QCOMPARE(log.Show(2).paintNs, INT64_MAX / 2);
    log.SetOnset(1, 9'266 * Ms, TOnsetSource::Vblank); // back in the range
    QCOMPARE(log.Show(1).dueNs, 9'250 * Ms);
    QCOMPARE(log.Show(1).onsetNs, 9'266 * Ms);
    QCOMPARE(log.Show(1).source, TOnsetSource::Vblank);
    QCOMPARE(log.Show(0).dueNs, 5'000 * Ms);
    QCOMPARE(log.Show(2).onsetNs, INT64_MAX / 2);
}

void TestOnsets::rowsAndExport()
{
    // The target, a card on screen 61 frames after it, then one the player could not see: it has
    // no onset, and was on screen no frame.
    TCardLog log;
    log.Clear(1'000 * Ms);
    log.SetFramePeriod(3, 16'666'667);
    log.Add(3, 0, TCard{2, 12}, 1'000'999'600, 1'001'000'000);
    log.Add(3, 17, TCard{1, 10}, 2'001'000'000, 2'001'030'499);
    log.SetOnset(1, 2'017'697'500, TOnsetSource::Screen);
    log.Add(3, 18, TCard{0, 1}, 2'251'000'000, 2'251'000'000);
    log.SetOnset(2, -1, TOnsetSource::NotShown);
    QCOMPARE(log.ExportRow(0),
             (std::vector<std::string>{"3", "", "Queen of hearts", "1.000", "1.000", "1.000", "paint", "61"}));
    QCOMPARE(log.ExportRow(1),
             (std::vector<std::string>{"3", "17", "10 of diamonds", "1001.000", "1001.030", "1017.698", "screen", ""}));
    QCOMPARE(log.ExportRow(2),
             (std::vector<std::string>{"3", "18", "Ace of clubs", "1251.000", "1251.000", "", "not shown", "0"}));
    QCOMPARE(log.TabSeparated(),
             std::string("Round\tPosition\tCard\tDue (ms)\tPainted (ms)\tOn screen (ms)\tSource\tFrames\n"
                         "3\t\tQueen of hearts\t1.000\t1.000\t1.000\tpaint\t61\n"
                         "3\t17\t10 of diamonds\t1001.000\t1001.030\t1017.698\tscreen\t\n"
                         "3\t18\tAce of clubs\t1251.000\t1251.000\t\tnot shown\t0\n"));
    QCOMPARE(log.Csv(), std::string("Round,Position,Card,Due (ms),Painted (ms),On screen (ms),Source,Frames\r\n"
                                    "3,,Queen of hearts,1.000,1.000,1.000,paint,61\r\n"
                                    "3,17,10 of diamonds,1001.000,1001.030,1017.698,screen,\r\n"
                                    "3,18,Ace of clubs,1251.000,1251.000,,not shown,0\r\n"));
    // Of the round: card 17 was shown a frame late (16.7 ms after it was due), card 18 not shown.
    const TCardLog::TFrameReport report = log.FrameReport(3);
    QCOMPARE(report.cards, 3);
    QCOMPARE(report.late, 1);
    QCOMPARE(report.notShown, 1);
    QCOMPARE(TCardLog::SinceText(999'500, 0), std::string("1.000"));
    QCOMPARE(TCardLog::SinceText(999'499, 0), std::string("0.999"));
    QCOMPARE(TCardLog::SinceText(86'400'000'000'000, 0), std::string("86400000.000"));
    QCOMPARE(TCardLog::SinceText(0, 2'500'000), std::string("-2.500"));
    QCOMPARE(TCardLog::SinceText(0, 400), std::string("0.000"));
}

void TestOnsets::newFreesTheLog()
{
    Shows s;
    // A game long enough to fill several blocks of the log.
    for (int i = 0; i < 20'000; ++i)
        s.commit((2'000 + 250 * i) * Ms);
    const TCardLog &log = s.game.Cards();
    QCOMPARE(log.Size(), std::size_t(20'003));
    QVERIFY(log.Bytes() < 32 * log.Size());
    s.game.New(0);
    QVERIFY(log.Empty());
    QCOMPARE(log.Bytes(), std::size_t(0));
}

QTEST_GUILESS_MAIN(TestOnsets)
#include "tst_onsets.moc"
