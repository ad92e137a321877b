// SPDX-License-Identifier: GPL-3.0-or-later
#include "placement.h"

#include <QTest>

Q_DECLARE_METATYPE(QRect)

namespace {
// The game window's frame where it opens (103, 107), and the statistics window's frame at its own
// size and at its smallest, in logical pixels (a title bar of 26 and a border of 1).
const QRect Game(103, 107, 662, 265);
constexpr QSize Wanted(862, 626);
constexpr QSize Minimum(482, 386);
} // namespace

class TestPlacement : public QObject {
    Q_OBJECT

private slots:
    void besideTheGameWindowOnEveryScreen_data();
    void besideTheGameWindowOnEveryScreen();
    void aScreenBesideTheGameWindow();
};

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
    const QRect frame = toolkit::PlaceBeside(available, Game, Wanted, Minimum);
    QCOMPARE(frame, placed);
    QVERIFY(available.contains(frame));
}

// The game window on the left screen, the statistics window's screen the right one: the left
// edge of that screen, level with the game window.
void TestPlacement::aScreenBesideTheGameWindow()
{
    QCOMPARE(toolkit::PlaceBeside(QRect(1920, 0, 1920, 1080), Game, Wanted, Minimum), QRect(1920, 107, 862, 626));
    // The game window high up on a screen below the menu: below it, within the screen.
    QCOMPARE(toolkit::PlaceBeside(QRect(0, 0, 1280, 1024), QRect(400, 0, 662, 265), Wanted, Minimum),
             QRect(400, 273, 862, 626));
}

QTEST_APPLESS_MAIN(TestPlacement)
#include "tst_placement.moc"
