// SPDX-License-Identifier: GPL-3.0-or-later
#include "deck.h"
#include "pictures.h"
#include "random.h"

#include <QTest>
#include <set>

using namespace game;

// Checks the order of a fresh deck, shuffling, the range of random() and the picture path of a
// card. The tests that draw random numbers call RandSeed() first, so each run repeats the same
// draws.
class TestDeck : public QObject {
    Q_OBJECT

private slots:
    void initDeckFillsSuitsInOrder_data();
    void initDeckFillsSuitsInOrder();
    void shuffleKeepsEachCardOnce();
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
    // Positions count from 1 and each suit fills 13 of them, so a card sits at suit * 13 + rank:
    // suit 2, rank 1 is at 2 * 13 + 1 = 27.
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
// The set merges duplicates and the range check drops invalid cards, so a size of 52 proves that
// each card is there exactly once.
std::set<std::pair<std::uint32_t, std::int32_t>> cardsOf(const TDeck &deck)
{
    std::set<std::pair<std::uint32_t, std::int32_t>> cards;
    for (int pos = 1; pos <= TDeck::Size; ++pos) {
        const TCard card = deck[pos];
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
    // The deck is not filled again between rounds, so a card lost in one shuffle would still be
    // missing in the later ones.
    for (int round = 0; round < 200; ++round) {
        ShuffleDeck(deck);
        QCOMPARE(cardsOf(deck).size(), std::size_t(52));
    }
}

void TestDeck::shuffleStartsFromCurrentOrderAndRepeatsWithSeed()
{
    TDeck ordered;
    InitDeck(ordered);

    RandSeed(7);
    TDeck once = ordered;
    ShuffleDeck(once);
    QVERIFY(once != ordered);

    // Seeding again restarts the draws; without it the second shuffle would go on from where the
    // first one stopped and give another order.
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
    for (const int n : {1, 2, 51, 52}) {
        std::set<int> seen;
        // With 100 draws per possible value, 5200 for n = 52, an even generator practically never
        // misses one.
        for (int i = 0; i < 100 * n; ++i) {
            const int value = random(n);
            QVERIFY2(value >= 0 && value < n, qPrintable(QString::number(value)));
            seen.insert(value);
        }
        // The values are already known to lie in 0..n-1, so n different ones mean that the whole
        // range was met.
        QCOMPARE(int(seen.size()), n);
    }
}

void TestDeck::picturePathFollowsSuitAndRank_data()
{
    QTest::addColumn<uint>("suit");
    QTest::addColumn<int>("rank");
    QTest::addColumn<QString>("path");
    QTest::newRow("first face") << 0u << 1 << "./cmagedeck/101.png";
    // Faces are numbered from 101, suit after suit: 101 + 2 * 13 + (5 - 1) = 131.
    QTest::newRow("suit 2 rank 5") << 2u << 5 << "./cmagedeck/131.png";
    QTest::newRow("last face") << 3u << 13 << "./cmagedeck/152.png";
}

void TestDeck::picturePathFollowsSuitAndRank()
{
    QFETCH(uint, suit);
    QFETCH(int, rank);
    QFETCH(QString, path);
    QCOMPARE(QString::fromStdString(PicturePath(CardPictureNumber(TCard{suit, rank}))), path);
    // The back does not depend on the row; its number lies beyond the last face, 152.
    QCOMPARE(QString::fromStdString(PicturePath(BackPictureNumber)), QStringLiteral("./cmagedeck/155.png"));
}

QTEST_GUILESS_MAIN(TestDeck)
#include "tst_deck.moc"
