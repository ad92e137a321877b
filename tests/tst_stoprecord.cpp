// SPDX-License-Identifier: GPL-3.0-or-later
// A judged stop as it is stored: every field of the row from the settings, the stop, the names and
// the second seat, for each verdict, both players, each opponent, anticipated and untimed stops.
#include "stoprecord.h"

#include <QTest>

// QTest::addColumn and QFETCH look a column's type up in Qt's meta-type system, and these
// declarations name the game's own types to it. The data functions fill rows with such values, and
// the test functions fetch them back by the same column name and type.
Q_DECLARE_METATYPE(game::TSettings)
Q_DECLARE_METATYPE(TScoredStop)
Q_DECLARE_METATYPE(TNames)
Q_DECLARE_METATYPE(TSecondSeat)
Q_DECLARE_METATYPE(records::TStopRecord)

namespace {
using game::TBadSuit;
using game::TJudgement;
using game::TOnsetSource;
using game::TOpponent;
using game::TWrongCard;

// The moment has 250 ms in it, so a conversion that keeps only whole seconds fails the comparison
// of times.
const QDateTime At(QDate(2026, 12, 24), QTime(21, 5, 7, 250));
const TNames Names{QStringLiteral("Ann"), QStringLiteral("Bob")};

// Sets just the three settings that a stored row repeats; the rest keep their defaults. Who plays
// against whom is not set here: the cases hand that over as a TSecondSeat.
game::TSettings Settings(int paceMs, TWrongCard wrongCard, TBadSuit badSuit)
{
    game::TSettings settings;
    settings.iInterval = paceMs;
    settings.wrongCard = wrongCard;
    settings.badSuit = badSuit;
    return settings;
}

// Round 3; the verdict's colour and text play no part in the row.
TScoredStop Scored(int player, game::TCard current, game::TCard target, TJudgement judgement, int points,
                   std::optional<std::int64_t> reactionNs, TOnsetSource source, std::int64_t score1,
                   std::int64_t score2)
{
    // The braces fill the structures by position: first the judged stop with its nested judgement,
    // then the two scores and the time. Points and scores are taken as given and not worked out
    // from the settings, so a case has to state values that fit together.
    return {{3, player, current, target, {judgement, points, game::TEvalColour::Lime, ""}, reactionNs, source},
            score1,
            score2,
            At};
}

// Builds the expected row from plain literals instead of calling the game's own conversions, so a
// changed word such as "half-debit" shows up as a failure. The field `game` is left alone, because
// storedRow() checks it against 0 by itself.
records::TStopRecord Row(int player, const char *name, const char *card, const char *target, const char *verdict,
                         int points, std::optional<std::int64_t> reactionNs, bool anticipated, const char *source,
                         int paceMs, const char *wrongCard, const char *badSuit, const char *opponent,
                         std::int64_t score1, std::int64_t score2)
{
    records::TStopRecord row;
    row.time = At;
    row.round = 3;
    row.player = player;
    // The name is the one text here that may hold letters outside ASCII: the "ë" of "Zoë" is two
    // bytes in UTF-8, which fromLatin1 would turn into two characters.
    row.playerName = QString::fromUtf8(name);
    row.card = QString::fromLatin1(card);
    row.target = QString::fromLatin1(target);
    row.verdict = QString::fromLatin1(verdict);
    row.points = points;
    row.reactionNs = reactionNs;
    row.anticipated = anticipated;
    row.onsetSource = QString::fromLatin1(source);
    row.paceMs = paceMs;
    row.wrongCard = QString::fromLatin1(wrongCard);
    row.badSuit = QString::fromLatin1(badSuit);
    row.opponentLevel = QString::fromLatin1(opponent);
    row.score1 = score1;
    row.score2 = score2;
    return row;
}

// The suit comes first, then the rank: {2, 12} has to be stored as "Queen of hearts" and {1, 1} as
// "Ace of diamonds". The empty NoCard stands for a stop made before any card was shown.
constexpr game::TCard QueenHearts{2, 12}, QueenSpades{3, 12}, TwoClubs{0, 2}, AceDiamonds{1, 1}, NoCard{};
} // namespace

class TestStopRecord : public QObject {
    Q_OBJECT

private slots:
    // Each row streams its values in the order of the columns above it, and QTest checks their
    // types as they arrive. The first four columns are the arguments of StopRecord(), the fifth is
    // what it must return.
    void storedRow_data()
    {
        QTest::addColumn<game::TSettings>("settings");
        QTest::addColumn<TScoredStop>("stop");
        QTest::addColumn<TNames>("names");
        QTest::addColumn<TSecondSeat>("opponent");
        QTest::addColumn<records::TStopRecord>("row");

        // A default TSecondSeat means nobody sits there, which is stored as the level "none".
        QTest::newRow("correct, one player")
            << Settings(500, TWrongCard::Double, TBadSuit::Normal)
            << Scored(1, QueenHearts, QueenHearts, TJudgement::CorrectCard, 10, 312'400'000, TOnsetSource::Screen, 30,
                      0)
            << TNames{QStringLiteral("Ann"), QString()} << TSecondSeat()
            << Row(1, "Ann", "Queen of hearts", "Queen of hearts", "correct", 10, 312'400'000, false, "screen", 500,
                   "double", "normal", "none", 30, 0);
        // Player 2 stopped, so the row must carry the second of the two names, "Bob". The negative
        // points and the negative second score have to keep their signs.
        QTest::newRow("bad suit, player 2, a person")
            << Settings(250, TWrongCard::Simple, TBadSuit::HalfDebit)
            << Scored(2, QueenSpades, QueenHearts, TJudgement::BadSuit, -5, 450'000'000, TOnsetSource::Vblank, 10, -5)
            << Names << TSecondSeat(TOpponent::Person)
            << Row(2, "Bob", "Queen of spades", "Queen of hearts", "bad-suit", -5, 450'000'000, false, "vblank", 250,
                   "simple", "half-debit", "person", 10, -5);
        // The same two cards as in the case before, but with half credit and points of +5: the
        // verdict stays "bad-suit" whatever the sign of the points.
        QTest::newRow("bad suit, half credit, player 1")
            << Settings(2000, TWrongCard::Double, TBadSuit::HalfCredit)
            << Scored(1, QueenSpades, QueenHearts, TJudgement::BadSuit, 5, 700'000'000, TOnsetSource::Paint, 5, 20)
            << Names << TSecondSeat(TOpponent::Person)
            << Row(1, "Ann", "Queen of spades", "Queen of hearts", "bad-suit", 5, 700'000'000, false, "paint", 2000,
                   "double", "half-credit", "person", 5, 20);
        // A computer player's stop is stored like a person's: the name is the one given in TNames,
        // while the level "beginner" comes from the seat and not from the text of the name.
        QTest::newRow("wrong, the computer beginner")
            << Settings(1000, TWrongCard::Double, TBadSuit::Normal)
            << Scored(2, TwoClubs, QueenHearts, TJudgement::WrongCard, -20, 333'000'000, TOnsetSource::Paint, 3, -17)
            << TNames{QStringLiteral("Ann"), QStringLiteral("Computer (beginner)")} << TSecondSeat(TOpponent::Beginner)
            << Row(2, "Computer (beginner)", "2 of clubs", "Queen of hearts", "wrong", -20, 333'000'000, false, "paint",
                   1000, "double", "normal", "beginner", 3, -17);
        // The stop is player 1's, yet the level "average" is still stored, since it describes the
        // second seat and not the player who stopped.
        QTest::newRow("wrong, player 1 against the average computer")
            << Settings(500, TWrongCard::Simple, TBadSuit::Normal)
            << Scored(1, AceDiamonds, QueenHearts, TJudgement::WrongCard, -10, 290'000'000, TOnsetSource::Screen, -10,
                      40)
            << TNames{QStringLiteral("Zoë"), QStringLiteral("Computer (average)")} << TSecondSeat(TOpponent::Average)
            << Row(1, "Zoë", "Ace of diamonds", "Queen of hearts", "wrong", -10, 290'000'000, false, "screen", 500,
                   "simple", "normal", "average", -10, 40);
        // A reaction of 80 ms counts as anticipated, while the shortest one in the other timed
        // cases, 290 ms, does not. Only the flag changes: the verdict stays "correct" and the 10
        // points are kept.
        QTest::newRow("anticipated, the good computer")
            << Settings(500, TWrongCard::Double, TBadSuit::Normal)
            << Scored(2, QueenHearts, QueenHearts, TJudgement::CorrectCard, 10, 80'000'000, TOnsetSource::Screen, 0, 10)
            << TNames{QStringLiteral("Ann"), QStringLiteral("Computer (good)")} << TSecondSeat(TOpponent::Good)
            << Row(2, "Computer (good)", "Queen of hearts", "Queen of hearts", "correct", 10, 80'000'000, true,
                   "screen", 500, "double", "normal", "good", 0, 10);
        // A missing reaction time must stay missing and not become 0, and it must not count as
        // anticipated. The absent card is stored as "-", while the target is still named.
        QTest::newRow("untimed, before any card, the expert computer")
            << Settings(250, TWrongCard::Double, TBadSuit::HalfDebit)
            << Scored(1, NoCard, QueenHearts, TJudgement::WrongCard, -20, std::nullopt, TOnsetSource::Paint, -20, 7)
            << TNames{QStringLiteral("Ann"), QStringLiteral("Computer (expert)")} << TSecondSeat(TOpponent::Expert)
            << Row(1, "Ann", "-", "Queen of hearts", "wrong", -20, std::nullopt, false, "paint", 250, "double",
                   "half-debit", "expert", -20, 7);
    }

    void storedRow()
    {
        QFETCH(game::TSettings, settings);
        QFETCH(TScoredStop, stop);
        QFETCH(TNames, names);
        QFETCH(TSecondSeat, opponent);
        QFETCH(records::TStopRecord, row);
        const records::TStopRecord stored = StopRecord(settings, stop, names, opponent);
        // StopRecord() is given no game to refer to, so the field has to stay 0.
        QCOMPARE(stored.game, 0);
        QCOMPARE(stored.time, row.time);
        QCOMPARE(stored.round, row.round);
        QCOMPARE(stored.player, row.player);
        QCOMPARE(stored.playerName, row.playerName);
        QCOMPARE(stored.card, row.card);
        QCOMPARE(stored.target, row.target);
        QCOMPARE(stored.verdict, row.verdict);
        QCOMPARE(stored.points, row.points);
        // Both sides are optionals: two empty ones are equal, but an empty one differs from a
        // stored 0.
        QCOMPARE(stored.reactionNs, row.reactionNs);
        QCOMPARE(stored.anticipated, row.anticipated);
        QCOMPARE(stored.onsetSource, row.onsetSource);
        QCOMPARE(stored.paceMs, row.paceMs);
        QCOMPARE(stored.wrongCard, row.wrongCard);
        QCOMPARE(stored.badSuit, row.badSuit);
        QCOMPARE(stored.opponentLevel, row.opponentLevel);
        QCOMPARE(stored.score1, row.score1);
        QCOMPARE(stored.score2, row.score2);
    }

    void gameBegun_data()
    {
        QTest::addColumn<TNames>("names");
        QTest::addColumn<TSecondSeat>("opponent");
        QTest::addColumn<int>("players");
        QTest::addColumn<QString>("name2");
        QTest::addColumn<QString>("level");
        // Names still holds "Bob" here, but the expected second name is empty: the seat decides
        // whether there is a second player, not the name.
        QTest::newRow("one player") << Names << TSecondSeat() << 1 << QString() << QStringLiteral("none");
        QTest::newRow("a person") << Names << TSecondSeat(TOpponent::Person) << 2 << QStringLiteral("Bob")
                                  << QStringLiteral("person");
        QTest::newRow("the computer") << TNames{QStringLiteral("Ann"), QStringLiteral("Computer (good)")}
                                      << TSecondSeat(TOpponent::Good) << 2 << QStringLiteral("Computer (good)")
                                      << QStringLiteral("good");
    }

    // Checks the record of a game's start with the same names and seats as the stops use. The
    // number of players is derived from the seat: 1 for an empty one, 2 for a person or the
    // computer. The key stays 0, as `game` does in a stop's row.
    void gameBegun()
    {
        QFETCH(TNames, names);
        QFETCH(TSecondSeat, opponent);
        QFETCH(int, players);
        QFETCH(QString, name2);
        QFETCH(QString, level);
        const records::TGameBegun begun = GameBegun(At, names, opponent);
        QCOMPARE(begun.key, 0);
        QCOMPARE(begun.started, At);
        QCOMPARE(begun.players, players);
        QCOMPARE(begun.name1, QStringLiteral("Ann"));
        QCOMPARE(begun.name2, name2);
        QCOMPARE(begun.opponentLevel, level);
    }
};

QTEST_GUILESS_MAIN(TestStopRecord)
#include "tst_stoprecord.moc"
