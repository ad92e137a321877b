// SPDX-License-Identifier: GPL-3.0-or-later
// When the screen shows a card, and cards paced on the screen's frames, on each window system:
// run once per system by ctest, which names the system in ZELTO_TEST_DISPLAY ("mutter", "weston",
// "x11", "x11-without-present", "offscreen"). A small window stands in for the game's.
#include "monotonicclock.h"
#include "nanoseconds.h"
#include "pacingclock.h"
#include "presentationclock.h"
#include "rununtil.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <map>
#include <qpa/qplatformnativeinterface.h>
#include <vector>
#include <wayland-client.h>

using namespace timing;

namespace {
QByteArray display()
{
    return qgetenv("ZELTO_TEST_DISPLAY");
}

// A card: a colour that changes with each serial.
class CardWindow : public QWidget {
public:
    CardWindow()
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(160, 120);
    }
    std::uint64_t card = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), QColor::fromHsv(int(card * 47 % 360), 200, 220));
    }
};

struct Shown {
    std::int64_t paintNs = 0;
    std::int64_t dueNs = 0;
    bool locked = false; // paced on frames
};

// A window, its presentation clock and a pacer locked to it; each tick paints a new card the way
// the game's window does.
struct Round {
    CardWindow window;
    PresentationClock clock;
    PacingClock pacer;
    std::uint64_t serial = 0;
    std::map<std::uint64_t, Shown> shown;
    std::map<std::uint64_t, FrameOnset> onsets;
    std::map<std::uint64_t, int> reports;

    Round()
    {
        pacer.lockToFrames(&clock);
        QObject::connect(&pacer, &PacingClock::timeout, &window, [this] { paint(); });
        QObject::connect(&clock, &PresentationClock::presented, &window,
                         [this](std::uint64_t card, const FrameOnset &onset) {
                             onsets.insert({card, onset});
                             ++reports[card];
                             if (onset.source == OnsetSource::Screen || onset.source == OnsetSource::Vblank)
                                 pacer.cardPresented(shown[card].dueNs, onset.onsetNs);
                         });
    }
    bool show()
    {
        window.show();
        const bool exposed = QTest::qWaitForWindowExposed(&window);
        clock.watch(&window);
        return exposed;
    }
    void paint()
    {
        ++serial;
        clock.beforePaint(&window, serial);
        window.card = serial;
        window.repaint();
        const std::int64_t paintNs = MonotonicNs();
        clock.afterPaint(serial, paintNs);
        shown[serial] = Shown{paintNs, pacer.tickDeadline().value_or(paintNs), pacer.isFrameLocked()};
    }
    // The first card painted outside a round, so that the clock has a window and measures its
    // frames; then `cards` cards paced at `intervalMs` after the 1 ms first wait.
    bool play(int intervalMs, int cards)
    {
        paint();
        if (!RunUntil([this] { return onsets.size() == shown.size(); }, 5000)) {
            qWarning("the card before the round was never reported");
            return false;
        }
        // A busy compositor may give no steady rate this soon: then the pacer keeps to deadlines,
        // which the checks of the frame period tell apart.
        if (!RunUntil([this] { return frameClockSettled(); }, 5000))
            qInfo("the frame clock was not measured within 5 s");
        // The round as the game plays it: the target for two intervals, then the cards.
        pacer.requestInterval(1);
        pacer.setEnabled(true);
        const std::uint64_t target = serial + 1;
        QObject::connect(&pacer, &PacingClock::timeout, &window, [this, intervalMs, target] {
            lockedPeriod = pacer.lockedPeriodNs();
            if (serial == target)
                pacer.requestInterval(2 * intervalMs, 2);
            else
                pacer.requestInterval(intervalMs);
        });
        roundTarget = target;
        const std::uint64_t last = serial + std::uint64_t(cards);
        const bool done = RunUntil([&] { return serial >= last; }, 60'000);
        pacer.setEnabled(false);
        if (!done)
            qWarning("%d of %d cards shown within a minute", int(serial + std::uint64_t(cards) - last), cards);
        const bool reported = RunUntil([this] { return onsets.size() == shown.size(); }, 5000);
        if (!reported)
            qWarning("%d of %d cards never reported", int(shown.size() - onsets.size()), int(shown.size()));
        return done && reported;
    }
    bool frameClockSettled() const
    {
        // Where there are frames, they are measured a second after the window is exposed.
        return clock.source() == OnsetSource::Paint || (clock.measuredPeriodNs() > 0 && !clock.measuring());
    }
    std::uint64_t roundTarget = 0;
    std::int64_t lockedPeriod = 0; // the period the round kept to, at its last tick
};
} // namespace

class TestPresentation : public QObject {
    Q_OBJECT

private slots:
    void cardsLandWhereTheSystemSays_data();
    void cardsLandWhereTheSystemSays();
    void framesOffTheirReportedRateAreNotCountedIn();
    void aDiscardedFrameGivesItsPaint();
    void aCardReplacedByTheWindowsOwnCommitCountsFromIt_data();
    void aCardReplacedByTheWindowsOwnCommitCountsFromIt();
    void aNewSurfaceAfterHideAndShowIsReportedOn();
    void aWindowWithoutFramesKeepsThePaceOnDeadlines_data();
    void aWindowWithoutFramesKeepsThePaceOnDeadlines();
};

void TestPresentation::cardsLandWhereTheSystemSays_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("frames");      // a card every `frames` frames at 60 Hz
    QTest::addColumn<bool>("shownAgain"); // a few cards first, then the window hidden and shown again
    QTest::newRow("250 ms") << 250 << 15 << false;
    QTest::newRow("500 ms") << 500 << 30 << false;
    QTest::newRow("250 ms, the window shown again") << 250 << 15 << true;
}

// Each card's onset and its source; where the frames are counted, the intervals are N frames, on a
// window shown again as well.
void TestPresentation::cardsLandWhereTheSystemSays()
{
    QFETCH(int, interval);
    QFETCH(int, frames);
    QFETCH(bool, shownAgain);
    Round round;
    QVERIFY(round.show());
    if (shownAgain) { // what kept the frames coming on the old surface must not be relied on
        QVERIFY(round.play(interval, 3));
        round.window.hide();
        QVERIFY(round.show());
    }
    constexpr int Cards = 12;
    QVERIFY(round.play(interval, Cards));
    for (const auto &[card, count] : round.reports)
        QCOMPARE(count, 1);

    const OnsetSource expected = display() == "mutter" || display() == "weston" ? OnsetSource::Screen
                                 : display() == "x11"                           ? OnsetSource::Vblank
                                                                                : OnsetSource::Paint;
    QCOMPARE(round.clock.source(), expected);
    const bool counted = expected != OnsetSource::Paint;
    QCOMPARE(round.clock.framePeriodNs() > 0, counted);
    // Every card of the round on screen where the system reports it, none counted from its paint.
    std::vector<std::int64_t> onsets;
    for (const auto &[card, shown] : round.shown) {
        if (card < round.roundTarget)
            continue;
        const FrameOnset &onset = round.onsets.at(card);
        QVERIFY2(onset.source == expected,
                 qPrintable(QStringLiteral("card %1: %2").arg(card).arg(OnsetSourceText(onset.source))));
        if (expected == OnsetSource::Paint)
            QCOMPARE(onset.onsetNs, shown.paintNs);
        onsets.push_back(onset.onsetNs);
    }
    if (!counted)
        return;
    // Counted in frames of the period the round kept to (measured, refined by the cards shown): the
    // target exactly 2N frames, every card after it N. A headless compositor renders on the
    // processor and may stall a frame under a heavy load: at most one card of the round off, which
    // puts the two spans on either side of it off.
    const std::int64_t period = round.lockedPeriod;
    QVERIFY(period > 0);
    const std::int64_t n = std::max<std::int64_t>(1, (std::int64_t(interval) * Ms + period / 2) / period);
    if (display() != "weston") // its frames come at about 40 Hz
        QVERIFY2(std::abs(n - frames) <= 1, qPrintable(QString::number(n)));
    QStringList shownCounts;
    int off = 0;
    // Weston's headless frames drift off any one period by tenths of a millisecond a frame (25.11
    // to 25.28 ms within a round): there a card is off a quarter of a frame from its whole number,
    // as the target is below; elsewhere 1.5 ms.
    const double tolerance = display() == "weston" ? 0.25 * double(period) : 1.5e6;
    for (std::size_t i = 1; i < onsets.size(); ++i) {
        const double count = double(onsets[i] - onsets[i - 1]) / double(period);
        shownCounts << QString::number(count, 'f', 2);
        const std::int64_t wanted = i == 1 ? 2 * n : n;
        off += std::abs(count - double(wanted)) * double(period) > tolerance;
    }
    QString seen = shownCounts.join(u' ');
    for (std::uint64_t card = round.roundTarget; card < round.roundTarget + 3; ++card)
        seen += QStringLiteral(" | card %1 on screen %2 ms after its paint")
                    .arg(card)
                    .arg(double(round.onsets.at(card).onsetNs - round.shown.at(card).paintNs) / 1e6, 0, 'f', 2);
    // The target: 2N frames, not one more or less.
    QVERIFY2(std::abs(double(onsets[1] - onsets[0]) / double(period) - double(2 * n)) < 0.25, qPrintable(seen));
    QVERIFY2(off <= 2, qPrintable(seen));
}

// Weston's headless back end reports 60 Hz and runs its frames at about 40 Hz: its presented
// times are converted from its clock (CLOCK_MONOTONIC_RAW), and the frames counted in are the
// measured ones, said to be irregular.
void TestPresentation::framesOffTheirReportedRateAreNotCountedIn()
{
    if (display() != "weston")
        QSKIP("Weston's frame clock only");
    Round round;
    QVERIFY(round.show());
    QVERIFY(round.play(250, 4));
    const std::int64_t measured = round.clock.measuredPeriodNs();
    QVERIFY2(std::abs(measured - round.clock.reportedPeriodNs()) * 5 > round.clock.reportedPeriodNs(),
             qPrintable(QStringLiteral("measured %1, reported %2").arg(measured).arg(round.clock.reportedPeriodNs())));
    QCOMPARE(round.clock.framePeriodNs(), measured);
    QVERIFY(round.clock.framesIrregular());
    QVERIFY(round.clock.describe().contains(QStringLiteral("irregular")));
    QVERIFY(std::abs(round.lockedPeriod - measured) * 100 < measured); // as the cards shown refined it
    for (const auto &[card, shown] : round.shown)
        QCOMPARE(round.onsets.at(card).source, OnsetSource::Screen);
}

// Two cards committed in one frame: the first one's own report is a discard, and it counts from
// the commit that replaced it, the second card's, as the screen showed both there.
void TestPresentation::aDiscardedFrameGivesItsPaint()
{
    if (display() != "mutter" && display() != "weston")
        QSKIP("Wayland presentation feedback only");
    Round round;
    QVERIFY(round.show());
    round.paint();
    QVERIFY(RunUntil([&] { return round.onsets.size() == std::size_t(1); }, 5000));
    round.paint();
    round.paint();
    QVERIFY(RunUntil([&] { return round.onsets.size() == std::size_t(3); }, 5000));
    for (const std::uint64_t card : {2, 3}) {
        QCOMPARE(round.reports.at(card), 1);
        QCOMPARE(round.onsets.at(card).source, OnsetSource::Screen);
    }
    QCOMPARE(round.onsets.at(2).onsetNs, round.onsets.at(3).onsetNs);
}

void TestPresentation::aCardReplacedByTheWindowsOwnCommitCountsFromIt_data()
{
    QTest::addColumn<QString>("commit");
    QTest::addColumn<bool>("announced"); // seen coming through Qt
    QTest::newRow("a repaint") << QStringLiteral("repaint") << true;
    QTest::newRow("a new size") << QStringLiteral("resize") << true;
    QTest::newRow("a commit of the surface alone") << QStringLiteral("surface") << false;
}

// Right after a card the window commits again in the same frame, which replaces the card's commit
// and shows the card: the card counts from that commit's presentation.
void TestPresentation::aCardReplacedByTheWindowsOwnCommitCountsFromIt()
{
    QFETCH(QString, commit);
    QFETCH(bool, announced);
    if (display() != "mutter" && display() != "weston")
        QSKIP("Wayland presentation feedback only");
    Round round;
    QVERIFY(round.show());
    for (int card = 0; card < 3; ++card) {
        round.paint();
        if (commit == QLatin1String("surface")) {
            QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
            auto *surface =
                static_cast<wl_surface *>(native->nativeResourceForWindow("surface", round.window.windowHandle()));
            auto *wayland = static_cast<wl_display *>(native->nativeResourceForIntegration("wl_display"));
            QVERIFY(surface && wayland);
            wl_surface_damage(surface, 0, 0, 1, 1);
            wl_surface_commit(surface);
            wl_display_flush(wayland);
        } else {
            if (commit == QLatin1String("resize"))
                round.window.resize(round.window.width() + 8, round.window.height());
            round.window.repaint();
        }
        QVERIFY(RunUntil([&] { return round.onsets.size() == round.shown.size(); }, 5000));
        const FrameOnset onset = round.onsets.at(round.serial);
        QCOMPARE(round.reports.at(round.serial), 1);
        // A commit without a report of its own leaves the card's standing under mutter and Weston;
        // where a compositor discarded it all the same, only the card's paint would be known.
        if (announced || onset.source != OnsetSource::Paint)
            QCOMPARE(onset.source, OnsetSource::Screen);
        QVERIFY(onset.onsetNs >= round.shown.at(round.serial).paintNs);
        QTest::qWait(50);
    }
}

// Qt makes a new surface when a window is shown again: its cards are reported on all the same;
// a card painted while it was hidden was not shown.
void TestPresentation::aNewSurfaceAfterHideAndShowIsReportedOn()
{
    if (display() != "mutter" && display() != "weston")
        QSKIP("Wayland surfaces only");
    Round round;
    QVERIFY(round.show());
    round.paint();
    QVERIFY(RunUntil([&] { return round.onsets.size() == std::size_t(1); }, 5000));
    round.window.hide();
    round.paint();
    QVERIFY(RunUntil([&] { return round.onsets.size() == std::size_t(2); }, 5000));
    QCOMPARE(round.onsets.at(2).source, OnsetSource::NotShown); // painted while hidden
    for (int again = 0; again < 2; ++again) {
        QVERIFY(round.show());
        // A card after a show may be replaced by Qt's own first frame of the window, and newer Qt
        // commits of its own now and then (such a card counts from its paint): of a few cards on
        // the new surface, one at least is reported by the compositor.
        bool reported = false;
        for (int card = 0; card < 4 && !reported; ++card) {
            round.paint();
            QVERIFY(RunUntil([&] { return round.onsets.size() == round.shown.size(); }, 5000));
            reported = round.onsets.at(round.serial).source == OnsetSource::Screen;
        }
        QVERIFY(reported);
        round.window.hide();
    }
}

void TestPresentation::aWindowWithoutFramesKeepsThePaceOnDeadlines_data()
{
    QTest::addColumn<bool>("minimise"); // else hide
    QTest::newRow("minimised") << true;
    QTest::newRow("hidden") << false;
}

// A compositor sends no frames to a minimised or hidden window: the round goes on at its pace,
// each tick one interval after the one before, without a stall and without a burst.
void TestPresentation::aWindowWithoutFramesKeepsThePaceOnDeadlines()
{
    QFETCH(bool, minimise);
    if (display() != "mutter")
        QSKIP("a compositor that throttles frames");
    Round round;
    QVERIFY(round.show());
    round.paint();
    QVERIFY(RunUntil([&] { return round.frameClockSettled() && round.onsets.size() == 1; }, 5000));
    QVERIFY(round.clock.framePeriodNs() > 0);
    const std::int64_t outNs = MonotonicNs();
    if (minimise)
        round.window.showMinimized();
    else
        round.window.hide();
    std::vector<std::int64_t> ticks;
    std::vector<std::int64_t> deadlines;
    QObject::connect(&round.pacer, &PacingClock::timeout, &round.window, [&] {
        ticks.push_back(MonotonicNs());
        deadlines.push_back(round.pacer.deadline());
    });
    round.pacer.requestInterval(250);
    round.pacer.setEnabled(true);
    QVERIFY(RunUntil([&] { return ticks.size() >= 8; }, 20'000));
    const std::int64_t period = round.pacer.lockedPeriodNs();
    round.pacer.setEnabled(false);
    QVERIFY(period > 0);
    // Not one of the cards painted meanwhile was shown (but one the compositor may still have
    // taken in the frame the window went out of sight, its first 50 ms). A minimised window: Qt
    // drops the state at the compositor's next configure and the compositor reports its frames
    // presented, so only the cards painted while the state holds are known; the game's window
    // pauses its round at the minimising itself.
    QVERIFY(RunUntil([&] { return round.onsets.size() == round.shown.size(); }, 5000));
    for (const auto &[card, onset] : round.onsets)
        if (card > 1 && round.shown.at(card).paintNs > outNs + 50 * Ms && !minimise)
            QCOMPARE(onset.source, OnsetSource::NotShown);
    // The grid is anchored where the round's first card was reported, the first interval moved by
    // that; the due times after it move on by 15 frames each; no tick came with the one before.
    for (std::size_t i = 1; i < ticks.size(); ++i) {
        if (i > 2)
            QCOMPARE(std::llround(double(deadlines[i] - deadlines[i - 1]) / double(period)), 15);
        QVERIFY2(ticks[i] - ticks[i - 1] > 125 * Ms, qPrintable(QString::number(ticks[i] - ticks[i - 1])));
    }
}

QTEST_MAIN(TestPresentation)
#include "tst_presentation.moc"
