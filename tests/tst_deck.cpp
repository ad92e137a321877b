// SPDX-License-Identifier: GPL-3.0-or-later
#include "deck.h"
#include "pictures.h"
#include "random.h"

#include <QTest>
#include <array>
#include <cmath>
#include <set>

using namespace game;

// Checks the order of a new deck, its shuffle, the random numbers and the picture paths. The
// shuffle is tested from two sides: with scripted draws, which pin down each exchange exactly, and
// with the seeded generator, where whole decks are counted and compared. RandSeed comes before
// each use of that generator, so a result is the same on each run. Deck positions start at 1 while
// the lists and arrays here start at 0, hence the many "pos - 1".
class TestDeck : public QObject {
    Q_OBJECT

private slots:
    void initDeckFillsSuitsInOrder_data();
    void initDeckFillsSuitsInOrder();
    void shuffleKeepsEachCardOnce();
    void shuffleExchangesByItsDrawsInTurn_data();
    void shuffleExchangesByItsDrawsInTurn();
    void shuffleDealsEveryOrderAlike();
    void shuffleStartsFromCurrentOrderAndRepeatsWithSeed();
    void randomCoversItsWholeRangeOnly();
    void picturePathFollowsSuitAndRank_data();
    void picturePathFollowsSuitAndRank();
};

void TestDeck::initDeckFillsSuitsInOrder_data()
{
    QTest::addColumn<int>("pos");
    QTest::addColumn<uint>("suit");
    QTest::addColumn<int>("rank");
    // The rows sit on the borders between suits: position = 13 * suit + rank, so 13 ends suit 0,
    // 14 starts suit 1 and 27 = 13 * 2 + 1 starts suit 2.
    QTest::newRow("first") << 1 << 0u << 1;
    QTest::newRow("13") << 13 << 0u << 13;
    QTest::newRow("14") << 14 << 1u << 1;
    QTest::newRow("27") << 27 << 2u << 1;
    QTest::newRow("40") << 40 << 3u << 1;
    QTest::newRow("last") << 52 << 3u << 13;
}

void TestDeck::initDeckFillsSuitsInOrder()
{
    QFETCH(int, pos);
    QFETCH(uint, suit);
    QFETCH(int, rank);
    TDeck deck;
    InitDeck(deck);
    QCOMPARE(deck[pos], (TCard{suit, rank}));
}

namespace {
std::set<std::pair<std::uint32_t, std::int32_t>> cardsOf(const TDeck &deck)
{
    std::set<std::pair<std::uint32_t, std::int32_t>> cards;
    for (int pos = 1; pos <= TDeck::Size; ++pos) {
        const TCard card = deck[pos];
        // Invalid cards are left out and duplicates merge in the set, so from 52 positions a size
        // of 52 is reached only if each card is there exactly once.
        if (card.Suit <= 3 && card.Rank >= 1 && card.Rank <= 13)
            cards.insert({card.Suit, card.Rank});
    }
    return cards;
}
} // namespace

void TestDeck::shuffleKeepsEachCardOnce()
{
    RandSeed(1);
    TDeck deck;
    InitDeck(deck);
    // The deck isn't set up again between rounds, so a card lost or doubled by one shuffle would
    // carry over into the next.
    for (int round = 0; round < 200; ++round) {
        ShuffleDeck(deck);
        QCOMPARE(cardsOf(deck).size(), std::size_t(52));
    }
}

void TestDeck::shuffleExchangesByItsDrawsInTurn_data()
{
    // draws: what the shuffle is given for n = 52, 51, ... in turn, n - 1 (no exchange) after the
    // list; from: for each position, the position its card comes from.
    QTest::addColumn<QList<int>>("draws");
    QTest::addColumn<QList<int>>("from");
    QList<int> stay;
    for (int pos = 1; pos <= TDeck::Size; ++pos)
        stay << pos;
    const auto exchanged = [&stay](int a, int b) {
        QList<int> from = stay;
        // exchanged(52, 1) swaps the entries at 51 and 0: position 52 then takes its card from 1,
        // and position 1 from 52.
        from.swapItemsAt(a - 1, b - 1);
        return from;
    };
    QTest::newRow("each card stays") << QList<int>{} << stay;
    QTest::newRow("the first draw takes position 1") << QList<int>{0} << exchanged(52, 1);
    // The first 22 draws, for n = 52 down to 31, are n - 1 and move nothing; the 23rd, for n = 30,
    // is 9, which means position 10.
    QTest::newRow("the draw for 30 takes position 10")
        << QList<int>{51, 50, 49, 48, 47, 46, 45, 44, 43, 42, 41, 40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 9}
        << exchanged(30, 10);
    // One draw for each n from 52 to 2. The first puts card 1 at position 52 and card 52 at
    // position 1, the next puts card 52 at position 51, and so on, until card 2 is left at
    // position 1.
    QList<int> allFirst(TDeck::Size - 1, 0);
    QList<int> rotated;
    for (int pos = 2; pos <= TDeck::Size; ++pos)
        rotated << pos;
    rotated << 1;
    QTest::newRow("every draw takes position 1: the deck turns by one") << allFirst << rotated;
}

void TestDeck::shuffleExchangesByItsDrawsInTurn()
{
    QFETCH(QList<int>, draws);
    QFETCH(QList<int>, from);
    // From a deck in reverse order: the shuffle works on the order it is given.
    TDeck start;
    InitDeck(start);
    // Swaps 1 with 52, 2 with 51, up to 26 with 27. Going past the middle would swap the pairs
    // back.
    for (int pos = 1; pos <= TDeck::Size / 2; ++pos)
        SwapCards(start, pos, TDeck::Size + 1 - pos);
    TDeck deck = start;
    QList<int> asked;
    ShuffleDeck(deck, [&](int n) {
        asked << n;
        // n is already in the list of asked values, so the first call reads draws[0]. Once the
        // draws run out, n - 1 picks position n itself.
        return asked.size() <= draws.size() ? draws[asked.size() - 1] : n - 1;
    });
    QList<int> expectedAsked;
    // Ends at 2, since a single remaining card leaves nothing to draw: 51 draws in all.
    for (int n = TDeck::Size; n >= 2; --n)
        expectedAsked << n;
    QCOMPARE(asked, expectedAsked);
    for (int pos = 1; pos <= TDeck::Size; ++pos)
        QCOMPARE(deck[pos], start[from[pos - 1]]);
}

void TestDeck::shuffleDealsEveryOrderAlike()
{
    // 52,000 shuffles of an ordered deck on a fixed seed: every card comes first about as often
    // (chi-square of 51 degrees of freedom under its 99.9 % bound, 87.97), the first card of the
    // ordered deck ends at every position about as often, and one card in all (the mean of a uniform
    // order) stays where it was.
    RandSeed(2027);
    // Gives each card, and each position, an expected count of 1000.
    constexpr int N = 1000 * TDeck::Size;
    std::array<int, TDeck::Size> first{};
    std::array<int, TDeck::Size> whereTheFirstGoes{};
    long stayed = 0;
    TDeck ordered;
    InitDeck(ordered);
    for (int i = 0; i < N; ++i) {
        TDeck deck = ordered;
        ShuffleDeck(deck);
        for (int pos = 1; pos <= TDeck::Size; ++pos) {
            stayed += deck[pos] == ordered[pos];
            if (deck[pos] == ordered[1])
                ++whereTheFirstGoes[std::size_t(pos - 1)];
        }
        ++first[CardIndex(deck[1]) - 1u];
    }
    const auto chiSquare = [](const std::array<int, TDeck::Size> &counts) {
        const double expected = double(N) / TDeck::Size;
        double sum = 0.0;
        // A count of 1030 against the expected 1000 adds 30 * 30 / 1000 = 0.9 to the sum.
        for (const int count : counts)
            sum += (count - expected) * (count - expected) / expected;
        return sum;
    };
    QVERIFY2(chiSquare(first) < 87.97, qPrintable(QString::number(chiSquare(first))));
    QVERIFY2(chiSquare(whereTheFirstGoes) < 87.97, qPrintable(QString::number(chiSquare(whereTheFirstGoes))));
    // The count of cards in place has mean 1 and variance 1: within five standard errors.
    const double meanStayed = double(stayed) / N;
    // For N = 52,000 the allowed distance is 5 / 228, about 0.022, so the mean must lie between
    // about 0.978 and 1.022.
    QVERIFY2(std::abs(meanStayed - 1.0) < 5.0 / std::sqrt(double(N)), qPrintable(QString::number(meanStayed)));
}

void TestDeck::shuffleStartsFromCurrentOrderAndRepeatsWithSeed()
{
    TDeck ordered;
    InitDeck(ordered);

    RandSeed(7);
    TDeck once = ordered;
    ShuffleDeck(once);
    QVERIFY(once != ordered);

    // The same seed and the same starting order must give the same deck; both are needed, as the
    // last part of this test shows.
    RandSeed(7);
    TDeck same = ordered;
    ShuffleDeck(same);
    QCOMPARE(same, once);

    // The same exchanges on the shuffled deck give another order: nothing re-initialises it.
    RandSeed(7);
    TDeck reshuffled = once;
    ShuffleDeck(reshuffled);
    QVERIFY(reshuffled != once);
    QCOMPARE(cardsOf(reshuffled).size(), std::size_t(52));
}

void TestDeck::randomCoversItsWholeRangeOnly()
{
    RandSeed(3);
    // 1 is the smallest range, with 0 as its only value; 51 and 52 are the largest that a shuffle
    // asks for.
    for (const int n : {1, 2, 51, 52}) {
        std::set<int> seen;
        // With 100 draws per possible value, missing one by chance is all but impossible (about
        // e^-100), so a smaller set means a value that can't be reached.
        for (int i = 0; i < 100 * n; ++i) {
            const int value = random(n);
            QVERIFY2(value >= 0 && value < n, qPrintable(QString::number(value)));
            seen.insert(value);
        }
        QCOMPARE(int(seen.size()), n);
    }
}

void TestDeck::picturePathFollowsSuitAndRank_data()
{
    QTest::addColumn<uint>("suit");
    QTest::addColumn<int>("rank");
    QTest::addColumn<QString>("path");
    QTest::newRow("first face") << 0u << 1 << "./cmagedeck/101.png";
    // Faces are numbered from 101 in deck order: 100 + 13 * 2 + 5 = 131, and the last is 100 + 13
    // * 3 + 13 = 152.
    QTest::newRow("suit 2 rank 5") << 2u << 5 << "./cmagedeck/131.png";
    QTest::newRow("last face") << 3u << 13 << "./cmagedeck/152.png";
}

void TestDeck::picturePathFollowsSuitAndRank()
{
    QFETCH(uint, suit);
    QFETCH(int, rank);
    QFETCH(QString, path);
    QCOMPARE(QString::fromStdString(PicturePath(CardPictureNumber(TCard{suit, rank}))), path);
    QCOMPARE(QString::fromStdString(PicturePath(BackPictureNumber)), QStringLiteral("./cmagedeck/155.png"));
}

QTEST_GUILESS_MAIN(TestDeck)
#include "tst_deck.moc"
