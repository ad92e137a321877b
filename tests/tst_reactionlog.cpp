// SPDX-License-Identifier: GPL-3.0-or-later
#include "cardname.h"
#include "reactionlog.h"
#include "runningfigures.h"

#include <QTest>

using namespace game;

namespace {
// Both cards are the Queen of hearts whatever verdict is passed, so a caller may pair matching
// cards with a wrong-card verdict. Checks built on this helper must depend on the verdict, the
// player and the time, not on the cards.
TStop stop(int player, const TVerdict &verdict, std::optional<std::int64_t> reactionNs)
{
    return TStop{1, player, TCard{2, 12}, TCard{2, 12}, verdict, reactionNs, TOnsetSource::Screen};
}
} // namespace

// Qt Test runs the private slots in the order declared and calls a slot once for each row of the
// slot with the same name plus _data. A renamed test must therefore keep the pair of names in
// step. Each test builds its own log, so none depends on another having run.
class TestReactionLog : public QObject {
    Q_OBJECT

private slots:
    void millisecondsToATenth_data();
    void millisecondsToATenth();
    void cardsInWords_data();
    void cardsInWords();
    void stopsExportForASpreadsheet();
    void aLoggedStopReadsBackWhole_data();
    void aLoggedStopReadsBackWhole();
    void aLongNameIsKeptOnce();
    void runningFiguresAgreeWithTheLogAtEveryStop();
};

void TestReactionLog::millisecondsToATenth_data()
{
    QTest::addColumn<qint64>("ns");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    QTest::newRow("tenth") << 312'400'000LL << "312.4 ms" << "312.4";
    QTest::newRow("rounded down") << 312'449'999LL << "312.4 ms" << "312.4";
    QTest::newRow("half up") << 312'450'000LL << "312.5 ms" << "312.5";
    // 999.96 ms rounds up through every digit, so the carry has to reach the whole part: 1000.0,
    // not 999.10 or 999.0.
    QTest::newRow("to the next whole") << 999'960'000LL << "1000.0 ms" << "1000.0";
    QTest::newRow("zero") << 0LL << "0.0 ms" << "0.0";
    QTest::newRow("below a tenth") << 40'000LL << "0.0 ms" << "0.0";
    QTest::newRow("before the onset") << -2'340'000LL << "-2.3 ms" << "-2.3";
    // -0.06 ms has a whole part of zero, which has no sign of its own, yet the minus must still
    // appear in the text. It also rounds away from zero to -0.1, where cutting off digits would
    // give 0.0.
    QTest::newRow("just before the onset") << -60'000LL << "-0.1 ms" << "-0.1";
}

void TestReactionLog::millisecondsToATenth()
{
    QFETCH(qint64, ns);
    QFETCH(QString, text);
    QFETCH(QString, field);
    QCOMPARE(QString::fromStdString(MillisecondsText(ns)), text);
    QCOMPARE(QString::fromStdString(MillisecondsField(ns)), field);
    // A missing time is a dash where people read it and an empty string in an exported field, so
    // that it can't be taken for a value. Zero is a real time and gives 0.0.
    QCOMPARE(QString::fromStdString(MillisecondsText(std::nullopt)), QStringLiteral("-"));
    QCOMPARE(QString::fromStdString(MillisecondsField(std::nullopt)), QString());
}

// Suits run from 0 to 3 as clubs, diamonds, hearts, spades, and ranks from 1 for the ace to 13 for
// the king.
void TestReactionLog::cardsInWords_data()
{
    QTest::addColumn<uint>("suit");
    QTest::addColumn<int>("rank");
    QTest::addColumn<QString>("name");
    QTest::newRow("ace of clubs") << 0u << 1 << "Ace of clubs";
    QTest::newRow("2 of diamonds") << 1u << 2 << "2 of diamonds";
    QTest::newRow("10 of hearts") << 2u << 10 << "10 of hearts";
    QTest::newRow("jack") << 3u << 11 << "Jack of spades";
    QTest::newRow("queen") << 2u << 12 << "Queen of hearts";
    QTest::newRow("king") << 1u << 13 << "King of diamonds";
    // Rank 0 means that no card has been shown, and it wins over the suit: suit 0 would otherwise
    // read as clubs.
    QTest::newRow("no card yet") << 0u << 0 << "-";
    QTest::newRow("no such suit") << 4u << 1 << "-";
}

void TestReactionLog::cardsInWords()
{
    QFETCH(uint, suit);
    QFETCH(int, rank);
    QFETCH(QString, name);
    QCOMPARE(QString::fromStdString(CardName(TCard{suit, rank})), name);
}

void TestReactionLog::stopsExportForASpreadsheet()
{
    // Two players of one name, told apart by their numbers; a name a spreadsheet would run; a stop
    // before the first card, with no card and no time.
    const TCard queen{2, 12};
    TReactionLog log;
    // 431.25 ms lies exactly between two tenths and is exported as 431.3. The verdict's text has a
    // comma in it, which makes the CSV quote that field.
    log.Add(TStop{1, 1, TCard{3, 12}, queen, Judge(TCard{3, 12}, queen, TWrongCard::Simple, TBadSuit::HalfDebit),
                  431'250'000, TOnsetSource::Screen},
            "Ann");
    // No onset source is given here, and the export is expected to say "paint": the default of the
    // last member of TStop shows in the files.
    log.Add(
        TStop{1, 2, TCard{0, 5}, queen, Judge(TCard{0, 5}, queen, TWrongCard::Double, TBadSuit::Normal), 287'000'000},
        "Ann");
    // With no reaction time the onset source is left empty as well, although the stop still holds
    // the default one. The empty card gives an empty field, not the dash that CardName returns.
    log.Add(TStop{2, 2, TCard{}, TCard{1, 1}, Judge(TCard{}, TCard{1, 1}, TWrongCard::Double, TBadSuit::Normal),
                  std::nullopt},
            "=HYPERLINK(\"http://x.example/?a\",\"click\")");
    log.Add(TStop{2, 1, TCard{1, 1}, TCard{1, 1}, Judge(TCard{1, 1}, TCard{1, 1}, TWrongCard::Double, TBadSuit::Normal),
                  99'960'000, TOnsetSource::Vblank},
            "Ann");
    // Rows keep the order in which they were added, so player 2 comes before player 1 in round 2.
    // CSV lines end in CR LF; the name starting with an equals sign gets an apostrophe in front,
    // and its own quotes are doubled inside the quoted field.
    QCOMPARE(QString::fromStdString(log.Csv()),
             QStringLiteral(
                 "Round,Player number,Player,Card,Target,Verdict,Points,Reaction time (ms),Onset source\r\n"
                 "1,1,Ann,Queen of spades,Queen of hearts,\"Correct rank, but wrong suit\",-5,431.3,screen\r\n"
                 "1,2,Ann,5 of clubs,Queen of hearts,Wrong card,-20,287.0,paint\r\n"
                 "2,2,\"'=HYPERLINK(\"\"http://x.example/?a\"\",\"\"click\"\")\",,Ace of diamonds,Wrong card,-20,,\r\n"
                 "2,1,Ann,Ace of diamonds,Ace of diamonds,Correct card,10,100.0,vblank\r\n"));
    // The same rows with tabs and a plain LF. Commas and quotes need no quoting here, but the
    // apostrophe before the equals sign stays.
    QCOMPARE(
        QString::fromStdString(log.TabSeparated()),
        QStringLiteral("Round\tPlayer number\tPlayer\tCard\tTarget\tVerdict\tPoints\tReaction time (ms)\tOnset source\n"
                       "1\t1\tAnn\tQueen of spades\tQueen of hearts\tCorrect rank, but wrong suit\t-5\t431.3\tscreen\n"
                       "1\t2\tAnn\t5 of clubs\tQueen of hearts\tWrong card\t-20\t287.0\tpaint\n"
                       "2\t2\t'=HYPERLINK(\"http://x.example/?a\",\"click\")\t\tAce of diamonds\tWrong card\t-20\t\t\n"
                       "2\t1\tAnn\tAce of diamonds\tAce of diamonds\tCorrect card\t10\t100.0\tvblank\n"));
}

void TestReactionLog::aLoggedStopReadsBackWhole_data()
{
    QTest::addColumn<int>("player");
    QTest::addColumn<uint>("suit");
    QTest::addColumn<int>("rank");
    QTest::addColumn<TWrongCard>("wrongCard");
    QTest::addColumn<TBadSuit>("badSuit");
    QTest::addColumn<qint64>("reactionNs");
    QTest::addColumn<int>("source");
    using enum TWrongCard;
    using enum TBadSuit;
    // The target is the Queen of hearts; every verdict, colour, number of points and source once.
    QTest::newRow("correct") << 1 << 2u << 12 << Double << Normal << 287'000'000LL << 2;
    QTest::newRow("bad suit, half credit") << 2 << 3u << 12 << Double << HalfCredit << 99'999'999LL << 1;
    QTest::newRow("bad suit, half debit, double") << 1 << 0u << 12 << Double << HalfDebit << 0LL << 0;
    QTest::newRow("bad suit, normal, simple") << 2 << 1u << 12 << Simple << Normal << -1'500'000LL << 2;
    // Ten minutes in nanoseconds is far beyond 32 bits, so a log that packs its times more tightly
    // must still hold this one exactly.
    QTest::newRow("wrong, double, after a long pause") << 2 << 3u << 13 << Double << Normal << 600'000'000'000LL << 1;
    QTest::newRow("no card yet, no time") << 1 << 0u << 0 << Simple << Normal << -1LL << 0;
}

void TestReactionLog::aLoggedStopReadsBackWhole()
{
    QFETCH(int, player);
    QFETCH(uint, suit);
    QFETCH(int, rank);
    QFETCH(TWrongCard, wrongCard);
    QFETCH(TBadSuit, badSuit);
    QFETCH(qint64, reactionNs);
    QFETCH(int, source);
    const TCard target{2, 12};
    const TCard current{suit, rank};
    // The column holds a plain integer and can't say "no time", so rank 0 stands for it and the -1
    // in that row is never used.
    const std::optional<std::int64_t> reaction = rank == 0 ? std::nullopt : std::optional<std::int64_t>(reactionNs);
    const TStop in{7,
                   player,
                   current,
                   target,
                   Judge(current, target, wrongCard, badSuit),
                   reaction,
                   static_cast<TOnsetSource>(source)};
    TReactionLog log;
    log.Add(in, "Ann");
    // Round 7 differs from the index 0 and from both player numbers, so a mix-up of these fields
    // would show.
    const TStop out = log.Stop(0);
    QCOMPARE(out.round, 7);
    QCOMPARE(out.player, player);
    QVERIFY(out.current == current);
    QVERIFY(out.target == target);
    QCOMPARE(out.verdict.judgement, in.verdict.judgement);
    QCOMPARE(out.verdict.points, in.verdict.points);
    QCOMPARE(out.verdict.colour, in.verdict.colour);
    QCOMPARE(QString::fromLatin1(out.verdict.text), QString::fromLatin1(in.verdict.text));
    QCOMPARE(out.reactionNs, reaction);
    QCOMPARE(out.source, in.source);
    QCOMPARE(out.Anticipated(), in.Anticipated());
}

void TestReactionLog::aLongNameIsKeptOnce()
{
    TReactionLog log;
    const std::string longName(100'000, 'x');
    const TVerdict wrong = Judge(TCard{0, 1}, TCard{2, 12}, TWrongCard::Double, TBadSuit::Normal);
    // Even indices are player 1 with the long name, odd ones player 2 as "Bo", giving 500 stops
    // each. Storing the name with every stop would take about 50 MB.
    for (int i = 0; i < 1000; ++i)
        log.Add(stop(1 + i % 2, wrong, 400'000'000), i % 2 ? "Bo" : longName);
    QCOMPARE(log.Size(), std::size_t(1000));
    QCOMPARE(log.PlayerName(998), longName);
    QCOMPARE(log.PlayerName(999), std::string("Bo"));
    // Comparing addresses, not text, proves the sharing: PlayerName has to return a reference into
    // the log, and stops 0 and 998 must lead to the same string.
    QCOMPARE(&log.PlayerName(0), &log.PlayerName(998));
    QCOMPARE(log.Figures(1).wrongCard, 500);
    log.Clear();
    QVERIFY(log.Empty());
    QCOMPARE(log.Figures(1).stops, 0);
}

// Stop by stop, as the statistics window keeps them: every figure the same as the whole log's,
// through odd and even counts, times out of order, anticipations, stops without a time, and New.
void TestReactionLog::runningFiguresAgreeWithTheLogAtEveryStop()
{
    const TCard target{2, 12};
    const TVerdict correct = Judge(target, target, TWrongCard::Double, TBadSuit::Normal);
    const TVerdict badSuit = Judge(TCard{1, 12}, target, TWrongCard::Double, TBadSuit::Normal);
    const TVerdict wrong = Judge(TCard{0, 1}, target, TWrongCard::Double, TBadSuit::Normal);
    // The verdicts are held by reference, so the three constants above must outlive this array.
    // The times 1 ns off a round number expose differences in rounding: player 1's first two add
    // up to 700'000'001 ns, whose half is no whole number.
    const struct {
        int player;
        const TVerdict &verdict;
        std::optional<std::int64_t> ns;
    } stops[] = {{1, correct, 400'000'000}, {2, wrong, 250'000'000},   {1, correct, 300'000'001},
                 {1, correct, 40'000'000},  {1, badSuit, 500'000'000}, {1, correct, std::nullopt},
                 {1, correct, 299'999'999}, {2, correct, 612'300'000}, {1, correct, 800'000'000},
                 {2, correct, 99'999'999},  {1, correct, 100'000'000}};
    for (int pass = 0; pass < 2; ++pass) { // the second after New
        TReactionLog log;
        TRunningFigures running[2];
        for (const auto &s : stops) {
            const TStop in{1, s.player, TCard{2, 12}, target, s.verdict, s.ns};
            log.Add(in, "Ann");
            running[s.player - 1].Add(in);
            // Both players are compared after each stop, not just the one who stopped. This also
            // covers a player with no stops yet, as player 2 is after the first entry.
            for (int player = 1; player <= 2; ++player) {
                const TFigures whole = log.Figures(player), kept = running[player - 1].Figures();
                QCOMPARE(kept.stops, whole.stops);
                QCOMPARE(kept.correctCard, whole.correctCard);
                QCOMPARE(kept.badSuit, whole.badSuit);
                QCOMPARE(kept.wrongCard, whole.wrongCard);
                QCOMPARE(kept.anticipations, whole.anticipations);
                QCOMPARE(kept.fastestNs, whole.fastestNs);
                QCOMPARE(kept.medianNs, whole.medianNs);
                QCOMPARE(kept.meanNs, whole.meanNs);
                QCOMPARE(kept.lastNs, whole.lastNs);
            }
        }
        // A fixed value, since the comparisons above would also pass if both sides were wrong in
        // the same way. Player 1's seven times in order are 40, 100, 299.999999, 300.000001, 400,
        // 500 and 800 ms, and the fourth is the median.
        QCOMPARE(running[0].Figures().medianNs, std::optional<std::int64_t>(300'000'001));
        for (TRunningFigures &r : running)
            r.Clear();
        QCOMPARE(running[0].Figures().stops, 0);
        QVERIFY(!running[0].Figures().medianNs);
    }
}

// The guiless main creates a QCoreApplication only, so this test runs without a display. A test
// that needs widgets or fonts can't be added here without changing the macro.
QTEST_GUILESS_MAIN(TestReactionLog)
#include "tst_reactionlog.moc"
