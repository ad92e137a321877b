// SPDX-License-Identifier: GPL-3.0-or-later
#include "placement.h"

#include <QTest>

Q_DECLARE_METATYPE(QRect)
Q_DECLARE_METATYPE(toolkit::PanelSide)
Q_DECLARE_METATYPE(toolkit::PanelPlace)

using toolkit::PanelPlace;
using toolkit::PanelSide;

namespace {
// The game window's play area, and around its central area a border of 1, a title bar of 26 and
// a menu bar of 25; a panel that wants 1040 x 640 and is given 120 at the least.
constexpr QSize Play(662, 215);
constexpr QSize Around(2, 52);
constexpr QSize Wanted(1040, 640);
constexpr int Least = 120;
} // namespace

namespace beside {
// A window of its own beside the game (How to play): the game window's frame where it opens
// (103, 107), and the other window's frame at its own size and at its smallest, in logical pixels
// (a title bar of 26 and a border of 1).
const QRect Game(103, 107, 662, 265);
constexpr QSize Wanted(862, 626);
constexpr QSize Minimum(482, 386);
} // namespace beside

class TestPlacement : public QObject {
    Q_OBJECT

private slots:
    void panelBesideOrBelowOnEveryScreen_data();
    void panelBesideOrBelowOnEveryScreen();
    void aWindowKeptInsideTheScreen_data();
    void aWindowKeptInsideTheScreen();
    void besideTheGameWindowOnEveryScreen_data();
    void besideTheGameWindowOnEveryScreen();
    void aScreenBesideTheGameWindow();
};

// The screens at each scale, as their free area in logical pixels (the screen's pixels over the
// scale, a desktop's top bar of 32 taken off where it has one).
void TestPlacement::panelBesideOrBelowOnEveryScreen_data()
{
    QTest::addColumn<QSize>("available");
    QTest::addColumn<QSize>("wanted");
    QTest::addColumn<PanelPlace>("place");
    const auto below = [](int w, int h) {
        return PanelPlace{PanelSide::Below, QSize(w, h), QSize(w + 2, 215 + h + 52)};
    };
    const auto beside = [](int w, int h) {
        return PanelPlace{PanelSide::Beside, QSize(w, h), QSize(662 + w + 2, std::max(215, h) + 52)};
    };
    // Wide enough beside the cards: at its size.
    QTest::newRow("1920x1080@1") << QSize(1920, 1080) << Wanted << beside(1040, 640);
    QTest::newRow("1920x1080@1, top bar") << QSize(1920, 1048) << Wanted << beside(1040, 640);
    QTest::newRow("2560x1440@1.5") << QSize(1707, 960) << Wanted << beside(1040, 640);
    // Beside, but lower than it wants; never lower than the cards.
    QTest::newRow("beside, short") << QSize(1800, 600) << Wanted << beside(1040, 548);
    QTest::newRow("beside, a small panel") << QSize(1920, 1080) << QSize(400, 100) << beside(400, 215);
    // Not beside: below, as wide as it wants within the screen, as high as the room under the cards.
    QTest::newRow("1280x800@1, top bar") << QSize(1280, 768) << Wanted << below(1040, 501);
    QTest::newRow("1280x800@1") << QSize(1280, 800) << Wanted << below(1040, 533);
    QTest::newRow("1366x768@1, top bar") << QSize(1366, 736) << Wanted << below(1040, 469);
    QTest::newRow("1920x1080@1.5") << QSize(1280, 720) << Wanted << below(1040, 453);
    QTest::newRow("1920x1080@2") << QSize(960, 540) << Wanted << below(958, 273);
    QTest::newRow("1280x800@1.5") << QSize(853, 533) << Wanted << below(851, 266);
    QTest::newRow("1366x768@1.5") << QSize(911, 512) << Wanted << below(909, 245);
    // Narrower than the cards: as wide as they are; lower than the least: the least, past the screen.
    QTest::newRow("1280x800@2") << QSize(640, 400) << Wanted << below(662, 133);
    QTest::newRow("1366x768@2") << QSize(683, 384) << Wanted << below(681, 120);
    // A panel narrower than the cards but too wide beside them: as wide as the cards.
    QTest::newRow("narrow panel below") << QSize(1000, 800) << QSize(500, 300) << below(662, 300);
}

void TestPlacement::panelBesideOrBelowOnEveryScreen()
{
    QFETCH(QSize, available);
    QFETCH(QSize, wanted);
    QFETCH(PanelPlace, place);
    const PanelPlace arranged = toolkit::ArrangePanel(available, Around, Play, wanted, Least);
    QCOMPARE(arranged.side, place.side);
    QCOMPARE(arranged.panel, place.panel);
    QCOMPARE(arranged.window, place.window);
    // Within the screen wherever the cards and the least panel fit on it.
    if (available.height() >= Around.height() + Play.height() + Least &&
        available.width() >= Around.width() + Play.width())
        QVERIFY(arranged.window.width() <= available.width() && arranged.window.height() <= available.height());
}

void TestPlacement::aWindowKeptInsideTheScreen_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("kept");
    const QRect screen(0, 32, 1280, 768);
    QTest::newRow("inside: not moved") << QRect(103, 107, 664, 269) << screen << QRect(103, 107, 664, 269);
    QTest::newRow("past the right and bottom") << QRect(300, 200, 1042, 768) << screen << QRect(238, 32, 1042, 768);
    QTest::newRow("above the top bar") << QRect(10, 0, 600, 300) << screen << QRect(10, 32, 600, 300);
    QTest::newRow("larger than the screen: its top left inside")
        << QRect(50, 50, 1300, 900) << screen << QRect(0, 32, 1300, 900);
    QTest::newRow("on the second screen")
        << QRect(3000, 900, 1042, 768) << QRect(1920, 0, 1920, 1080) << QRect(2798, 312, 1042, 768);
}

void TestPlacement::aWindowKeptInsideTheScreen()
{
    QFETCH(QRect, frame);
    QFETCH(QRect, available);
    QFETCH(QRect, kept);
    QCOMPARE(toolkit::KeptInside(frame, available), kept);
}

// The screens at each scale, as their available area in logical pixels (the screen's pixels over
// the scale).
void TestPlacement::besideTheGameWindowOnEveryScreen_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("placed");
    // 1280 x 800: below at its width but shorter; at 1.25 and more the smallest, least in the way.
    QTest::newRow("1280x800@1") << QRect(0, 0, 1280, 800) << QRect(103, 380, 862, 420);
    QTest::newRow("1280x800@1.25") << QRect(0, 0, 1024, 640) << QRect(542, 254, 482, 386);
    QTest::newRow("1280x800@1.5") << QRect(0, 0, 853, 533) << QRect(0, 147, 482, 386);
    QTest::newRow("1280x800@1.75") << QRect(0, 0, 731, 457) << QRect(0, 71, 482, 386);
    QTest::newRow("1280x800@3") << QRect(0, 0, 427, 267) << QRect(0, 0, 427, 267);
    // 1366 x 768: right of it, narrower.
    QTest::newRow("1366x768@1") << QRect(0, 0, 1366, 768) << QRect(773, 107, 593, 626);
    QTest::newRow("1366x768@1.25") << QRect(0, 0, 1093, 614) << QRect(611, 228, 482, 386);
    QTest::newRow("1366x768@1.5") << QRect(0, 0, 911, 512) << QRect(429, 126, 482, 386);
    QTest::newRow("1366x768@1.75") << QRect(0, 0, 781, 439) << QRect(0, 53, 482, 386);
    QTest::newRow("1366x768@3") << QRect(0, 0, 455, 256) << QRect(0, 0, 455, 256);
    // 1920 x 1080: right of it at its size, then narrower, then shorter too.
    QTest::newRow("1920x1080@1") << QRect(0, 0, 1920, 1080) << QRect(773, 107, 862, 626);
    QTest::newRow("1920x1080@1.25") << QRect(0, 0, 1536, 864) << QRect(773, 107, 763, 626);
    QTest::newRow("1920x1080@1.5") << QRect(0, 0, 1280, 720) << QRect(773, 94, 507, 626);
    QTest::newRow("1920x1080@1.75") << QRect(0, 0, 1097, 617) << QRect(615, 231, 482, 386);
    QTest::newRow("1920x1080@3") << QRect(0, 0, 640, 360) << QRect(0, 0, 482, 360);
}

void TestPlacement::besideTheGameWindowOnEveryScreen()
{
    QFETCH(QRect, available);
    QFETCH(QRect, placed);
    const QRect frame = toolkit::PlaceBeside(available, beside::Game, beside::Wanted, beside::Minimum);
    QCOMPARE(frame, placed);
    QVERIFY(available.contains(frame));
}

// The game window on the left screen, the other window's screen the right one: the left
// edge of that screen, level with the game window.
void TestPlacement::aScreenBesideTheGameWindow()
{
    QCOMPARE(toolkit::PlaceBeside(QRect(1920, 0, 1920, 1080), beside::Game, beside::Wanted, beside::Minimum),
             QRect(1920, 107, 862, 626));
    // The game window high up on a screen below the menu: below it, within the screen.
    QCOMPARE(toolkit::PlaceBeside(QRect(0, 0, 1280, 1024), QRect(400, 0, 662, 265), beside::Wanted, beside::Minimum),
             QRect(400, 273, 862, 626));
}

QTEST_APPLESS_MAIN(TestPlacement)
#include "tst_placement.moc"
