// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics panel under a headless GNOME compositor (tests/mutter-run.sh, its monitor's size
// in ZELTO_SCREEN): the game window grows by the panel within the screen, less room for a
// top bar, and with the panel shown a round's cards all reach the screen, as the compositor says.
#include "panelhost.h"
#include "windowfixture.h"

#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QSignalSpy>

class TestPlacementWayland : public QObject {
    Q_OBJECT

private slots:
    void cardsReachTheScreenWithTheStatisticsShown();
};

void TestPlacementWayland::cardsReachTheScreenWithTheStatisticsShown()
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        QSKIP("run by ctest under a Wayland compositor (tests/mutter-run.sh)");
    TfZelto w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    parts(w).mGameStatistics->trigger();
    auto *host = w.findChild<toolkit::PanelHost *>();
    QVERIFY(host);
    QTest::qWait(300); // the new size committed and configured
    const QRect screen = w.screen()->geometry();
    const QSize frame = w.frameGeometry().size();
    const QString at =
        QStringLiteral("game %1x%2 (frame %3x%4) on %5x%6, panel %7, state %8")
            .arg(w.width())
            .arg(w.height())
            .arg(frame.width())
            .arg(frame.height())
            .arg(screen.width())
            .arg(screen.height())
            .arg(host->side() == toolkit::PanelSide::Beside ? QStringLiteral("beside") : QStringLiteral("below"))
            .arg(int(w.windowState()));
    qInfo("%s", qPrintable(at));
    // Within the screen less a top bar; or maximised by the compositor (mutter does so with a window
    // nearly as large as the screen), which keeps to the screen's free area itself.
    if (w.isMaximized())
        QVERIFY2(frame.width() <= screen.width() && frame.height() <= screen.height(), qPrintable(at));
    else
        QVERIFY2(frame.width() <= screen.width() && frame.height() <= screen.height() - toolkit::PanelHost::UntoldBars,
                 qPrintable(at));
    const QWidget *play = host->playArea();
    const QWidget *panel = host->findChild<QScrollArea *>();
    QVERIFY(panel->isVisible());
    QVERIFY(!play->geometry().intersects(panel->geometry()));

    // A round at 0.25 s: the target and a dozen cards, each presented.
    parts(w).mSettingsTime25->trigger();
    QSignalSpy painted(parts(w).imCard, &toolkit::PictureView::newPicturePainted);
    QTest::mouseClick(parts(w).btStart, Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return painted.size() >= 14; }, 15000));
    // Every card from the second of the sequence on (the target and the first share their frames
    // with the texts that change as the round starts), but the one just painted, whose frame may
    // be to come.
    const game::TCardLog &cards = w.Game().Cards();
    QStringList sources;
    for (std::size_t i = 2; i + 1 < cards.Size(); ++i)
        sources.append(QString::fromLatin1(game::OnsetSourceText(cards.Show(i).source)));
    QCOMPARE(sources, QStringList(sources.size(), QStringLiteral("screen")));

    // Hidden: the window as it was before, maximised or not by the compositor meanwhile.
    const QSize designed(660, w.menuBar()->height() + 214);
    parts(w).fStatistics(w)->close();
    QTRY_VERIFY(!w.isMaximized());
    QTRY_COMPARE(w.size(), designed);
}

ZELTO_WINDOW_TEST_MAIN(TestPlacementWayland)
#include "tst_placement_wayland.moc"
