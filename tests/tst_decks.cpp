// SPDX-License-Identifier: GPL-3.0-or-later
// The decks and card sizes of the Settings menu: a deck chosen shows from the next card on, never
// on the card already on show; the large size shows the double-size pictures and the window grows
// to fit; a deck whose pictures are missing is refused with one box, and the cards stay as they were.
#include "cardname.h"
#include "decks.h"
#include "picturefile.h"
#include "pictures.h"
#include "tfzelto.h"
#include "windowfixture.h"

#include <QDirIterator>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

using game::TCardSize;
using game::TDeckStyle;

namespace {
QString picturePath(const char *folder, int number, TCardSize size = TCardSize::Normal)
{
    const QString plain = QStringLiteral("./%1/%2.png").arg(QLatin1String(folder)).arg(number);
    return size == TCardSize::Large ? toolkit::DoubleSizePath(plain) : plain;
}

// A picture file as the card shows it: a double-size one drawn at its own size.
QImage deckPicture(const char *folder, int number, TCardSize size = TCardSize::Normal)
{
    QImage picture = pictureFile(picturePath(folder, number, size));
    picture.setDevicePixelRatio(1);
    return picture;
}

int current(const TfZelto &w)
{
    return game::CardPictureNumber(w.Game().cCurrent());
}

// Copies a deck's folder from the repository into the working directory of the test.
void copyDeck(const QString &repository, const char *folder)
{
    const QString from = repository + u'/' + QLatin1String(folder);
    QVERIFY(QDir().mkpath(QLatin1String(folder)));
    for (const QString &name : QDir(from).entryList({QStringLiteral("*.png")}, QDir::Files))
        QVERIFY(QFile::copy(from + u'/' + name, QLatin1String(folder) + u'/' + name));
}

enum class When { RoundRunning, RoundPaused, BeforeStart };

// Ticks until the card after the one on show is a club or a diamond: the classic and the
// four-colour deck draw those apart (their hearts and spades are alike).
void tickUntilNextDiffersByDeck(const TfZelto &w)
{
    const auto next = [&w] {
        const int position = w.Game().iCardPos() > game::TDeck::Size ? 1 : w.Game().iCardPos();
        return w.Game().aDeck()[position];
    };
    for (int i = 0; i < game::TDeck::Size && next().Suit >= 2; ++i)
        tick(w);
    QVERIFY(next().Suit < 2);
}
} // namespace

class TestDecks : public QObject {
    Q_OBJECT

private slots:
    void deckChangesAtTheNextCardNeverMidCard_data();
    void deckChangesAtTheNextCardNeverMidCard();
    void largeCardsAreTheDoublePicturesInAGrownWindow();
    void deckWithoutItsPicturesIsRefused_data();
    void deckWithoutItsPicturesIsRefused();
    void stopsNameTheirCardsWhateverTheDeck();
};

void TestDecks::deckChangesAtTheNextCardNeverMidCard_data()
{
    QTest::addColumn<When>("when");
    QTest::addColumn<TDeckStyle>("deck");
    QTest::addColumn<QString>("folder");
    QTest::newRow("in a round, the next card read ahead")
        << When::RoundRunning << TDeckStyle::FourColours << "cmagedeck-four-colours";
    QTest::newRow("in a round, large print") << When::RoundRunning << TDeckStyle::LargePrint << "cmagedeck-large-print";
    QTest::newRow("in a paused round") << When::RoundPaused << TDeckStyle::FourColours << "cmagedeck-four-colours";
    QTest::newRow("on the back, before Start")
        << When::BeforeStart << TDeckStyle::LargePrint << "cmagedeck-large-print";
}

void TestDecks::deckChangesAtTheNextCardNeverMidCard()
{
    QFETCH(When, when);
    QFETCH(TDeckStyle, deck);
    QFETCH(QString, folder);
    RecordedMessages boxes;
    TfZelto w;
    if (when != When::BeforeStart) {
        startRound(w);
        tickUntilNextDiffersByDeck(w);
    }
    QCoreApplication::processEvents(); // the idle time after a tick: the next card is read ahead
    if (when == When::RoundPaused)
        parts(w).btStart->click();
    const QImage before = onShow(w);
    const QString spokenBefore = parts(w).imCard->accessibleName();
    QCOMPARE(before, when == When::BeforeStart ? deckPicture("cmagedeck", game::BackPictureNumber)
                                               : deckPicture("cmagedeck", current(w)));

    QAction *item = w.findChild<QAction *>(QString::fromLatin1(DeckItems[int(deck)].name));
    item->trigger();
    QCOMPARE(w.Game().Settings().deck, deck);
    QVERIFY(item->isChecked() && !parts(w).mSettingsDeckClassic->isChecked());
    QCoreApplication::processEvents();
    QCOMPARE(onShow(w), before);
    QCOMPARE(parts(w).imCard->accessibleName(), spokenBefore);

    if (when != When::RoundRunning)
        parts(w).btStart->click(); // Resume, or Start
    tick(w);
    if (when == When::BeforeStart)
        QCOMPARE(w.Game().cCurrent(), game::TCard{}); // the target: a card of the deck chosen
    const int number = when == When::BeforeStart ? game::CardPictureNumber(w.Game().cTarget()) : current(w);
    QCOMPARE(onShow(w), deckPicture(qPrintable(folder), number));
    if (when != When::BeforeStart)
        QVERIFY(onShow(w) != deckPicture("cmagedeck", number));
    tick(w);
    QCOMPARE(onShow(w), deckPicture(qPrintable(folder), current(w)));
    QVERIFY(boxes.shown.empty());
}

void TestDecks::largeCardsAreTheDoublePicturesInAGrownWindow()
{
    RecordedMessages boxes;
    TfZelto w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const int bar = parts(w).mMenu->height();
    QCOMPARE(w.size(), QSize(660, bar + 214));
    QCOMPARE(onShow(w).size(), QSize(71, 96));

    // On the back: at once twice the size, from the double-size picture, the window grown to fit.
    parts(w).mSettingsCardSizeLarge->trigger();
    QVERIFY(parts(w).mSettingsCardSizeLarge->isChecked() && !parts(w).mSettingsCardSizeNormal->isChecked());
    QCOMPARE(parts(w).imCard->geometry(), QRect(43, 64, 142, 192));
    QCOMPARE(onShow(w), deckPicture("cmagedeck", game::BackPictureNumber, TCardSize::Large));
    QTRY_COMPARE(w.centralWidget()->size(), QSize(660, 310));
    QCOMPARE(w.size(), QSize(660, bar + 310));
    QCOMPARE(parts(w).edEval->geometry(), QRect(10, 272, 426, 31));
    QCOMPARE(parts(w).btStart->geometry(), QRect(558, 272, 94, 31));
    const QRect client(w.centralWidget()->mapTo(&w, QPoint()), w.centralWidget()->size());
    for (QWidget *control : w.centralWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (control->isVisible())
            QVERIFY2(QRect(QPoint(), client.size()).contains(control->geometry()), qPrintable(control->objectName()));
    // On a 1280 x 800 screen with a panel, a title bar and a frame it still fits whole.
    QVERIFY(w.frameGeometry().width() <= 1280 && w.frameGeometry().height() + 2 * 48 <= 800);

    // The cards of a round, and the card on show when the size changes back.
    parts(w).mSettingsDeckFourColours->trigger();
    startRound(w);
    tickUntilNextDiffersByDeck(w);
    tick(w);
    QCOMPARE(onShow(w), deckPicture("cmagedeck-four-colours", current(w), TCardSize::Large));
    QVERIFY(onShow(w) != deckPicture("cmagedeck", current(w), TCardSize::Large));
    parts(w).mSettingsCardSizeNormal->trigger();
    QCOMPARE(onShow(w), deckPicture("cmagedeck-four-colours", current(w)));
    QCOMPARE(parts(w).imCard->geometry(), QRect(78, 64, 71, 96));
    QTRY_COMPARE(w.size(), QSize(660, bar + 214));
    QCOMPARE(parts(w).btStart->geometry(), QRect(558, 176, 94, 31));
    tick(w);
    QCOMPARE(onShow(w), deckPicture("cmagedeck-four-colours", current(w)));
    QVERIFY(boxes.shown.empty());
}

void TestDecks::deckWithoutItsPicturesIsRefused_data()
{
    QTest::addColumn<bool>("atStart");
    QTest::addColumn<bool>("folderMissing");
    QTest::newRow("chosen in the menu, one picture missing") << false << false;
    QTest::newRow("chosen in the menu, no folder") << false << true;
    QTest::newRow("remembered, one picture missing") << true << false;
}

void TestDecks::deckWithoutItsPicturesIsRefused()
{
    QFETCH(bool, atStart);
    QFETCH(bool, folderMissing);
    const QString repository = QDir::currentPath();
    ScratchFolder folder;
    if (!folderMissing) {
        copyDeck(repository, "cmagedeck-four-colours");
        QVERIFY(QFile::remove(QStringLiteral("cmagedeck-four-colours/131.png")));
    }
    RecordedMessages boxes;
    game::TSettings settings;
    if (atStart)
        settings.deck = TDeckStyle::FourColours;
    TfZelto w(settings);
    if (!atStart) {
        QVERIFY(boxes.shown.empty());
        parts(w).mSettingsDeckFourColours->trigger();
    }
    QCOMPARE(boxes.shown.size(), std::size_t(1));
    const ShownMessage &box = boxes.shown[0];
    QCOMPARE(box.kind, toolkit::MessageKind::Error);
    QCOMPARE(box.caption, QStringLiteral("Deck"));
    QVERIFY2(box.text.startsWith(QStringLiteral("The deck \"Four colours\" cannot be shown: ")), qPrintable(box.text));
    QVERIFY2(box.text.endsWith(QStringLiteral("The cards are those of the deck \"Classic\".")), qPrintable(box.text));
    QVERIFY2(box.text.contains(folderMissing
                                   ? QStringLiteral("\"cmagedeck-four-colours\"")
                                   : QDir::current().filePath(QStringLiteral("cmagedeck-four-colours/131.png"))),
             qPrintable(box.text));
    QCOMPARE(w.Game().Settings().deck, TDeckStyle::Classic);
    QVERIFY(parts(w).mSettingsDeckClassic->isChecked() && !parts(w).mSettingsDeckFourColours->isChecked());
    startRound(w);
    QCOMPARE(onShow(w), pictureFile(current(w)));
    QCOMPARE(boxes.shown.size(), std::size_t(1));
}

void TestDecks::stopsNameTheirCardsWhateverTheDeck()
{
    RecordedMessages boxes;
    TfZelto w;
    parts(w).mSettingsDeckLargePrint->trigger();
    startRound(w);
    press(w, QStringLiteral("y"));
    const std::string csv = w.Game().Log().Csv();
    const std::string card = game::CardName(w.Game().cCurrent());
    const std::string target = game::CardName(w.Game().cTarget());
    QVERIFY2(csv.find(',' + card + ',' + target + ',') != std::string::npos, csv.c_str());
}

ZELTO_WINDOW_TEST_MAIN(TestDecks)
#include "tst_decks.moc"
