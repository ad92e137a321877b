// SPDX-License-Identifier: GPL-3.0-or-later
// When the screen shows a card, and cards paced on the screen's frames, on each window system:
// run once per system by ctest, which names the system in ZELTO_TEST_DISPLAY ("mutter", "weston",
// "x11", "x11-without-present", "offscreen"). A small window stands in for the game's.
#include "monotonicclock.h"
#include "nanoseconds.h"
#include "pacingclock.h"
#include "presentationclock.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <map>
#include <vector>

using namespace timing;

namespace {
QByteArray display()
{
    return qgetenv("ZELTO_TEST_DISPLAY");
}

// Runs the event loop until `done` holds, at most `timeoutMs`. Unlike QTest::qWaitFor, it never
// sleeps between events: frames and ticks are handled when they come.
template <typename Done> bool waitUntil(Done done, int timeoutMs)
{
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    check.start(5);
    if (!done())
        loop.exec();
    return done();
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
                         });
    }
    bool show()
    {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
    void paint()
    {
        ++serial;
        clock.beforePaint(&window, serial);
        window.card = serial;
        window.repaint();
        const std::int64_t paintNs = MonotonicNs();
        clock.afterPaint(serial, paintNs);
        shown[serial] = Shown{paintNs, pacer.isFrameLocked()};
    }
    // The first card painted outside a round, so that the clock has a window and measures its
    // frames; then `cards` cards paced at `intervalMs` after the 1 ms first wait.
    bool play(int intervalMs, int cards)
    {
        paint();
        if (!waitUntil([this] { return onsets.size() == shown.size(); }, 5000)) {
            qWarning("the card before the round was never reported");
            return false;
        }
        // A busy compositor may give no steady rate this soon: then the pacer keeps to deadlines,
        // which the checks of the frame period tell apart.
        if (!waitUntil([this] { return frameClockSettled(); }, 5000))
            qInfo("the frame clock was not measured within 5 s");
        pacer.requestInterval(1);
        pacer.setEnabled(true);
        QObject::connect(&pacer, &PacingClock::timeout, &window,
                         [this, intervalMs] { pacer.requestInterval(intervalMs); });
        const std::uint64_t last = serial + std::uint64_t(cards);
        const bool done = waitUntil([&] { return serial >= last; }, 60'000);
        pacer.setEnabled(false);
        if (!done)
            qWarning("%d of %d cards shown within a minute", int(serial + std::uint64_t(cards) - last), cards);
        const bool reported = waitUntil([this] { return onsets.size() == shown.size(); }, 5000);
        if (!reported)
            qWarning("%d of %d cards never reported", int(shown.size() - onsets.size()), int(shown.size()));
        return done && reported;
    }
    bool frameClockSettled() const
    {
        // Where there are frames, they are measured by a dozen frames after the first paint.
        return clock.source() == OnsetSource::Paint || clock.measuredPeriodNs() > 0;
    }
};
} // namespace

class TestPresentation : public QObject {
    Q_OBJECT

private slots:
    void cardsLandWhereTheSystemSays_data();
    void cardsLandWhereTheSystemSays();
    void framesOffTheirReportedRateAreNotCountedIn();
    void aDiscardedFrameGivesItsPaint();
    void aNewSurfaceAfterHideAndShowIsReportedOn();
    void aWindowWithoutFramesKeepsThePaceOnDeadlines_data();
    void aWindowWithoutFramesKeepsThePaceOnDeadlines();
};

void TestPresentation::cardsLandWhereTheSystemSays_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("frames"); // a card every `frames` frames at 60 Hz
    QTest::newRow("250 ms") << 250 << 15;
    QTest::newRow("500 ms") << 500 << 30;
}

// Each card's onset and its source; where the frames are counted, the intervals are N frames.
void TestPresentation::cardsLandWhereTheSystemSays()
{
    QFETCH(int, interval);
    QFETCH(int, frames);
    Round round;
    QVERIFY(round.show());
    constexpr int Cards = 12;
    QVERIFY(round.play(interval, Cards));
    for (const auto &[card, count] : round.reports)
        QCOMPARE(count, 1);

    const OnsetSource expected = display() == "mutter" || display() == "weston" ? OnsetSource::Screen
                                 : display() == "x11"                           ? OnsetSource::Vblank
                                                                                : OnsetSource::Paint;
    QCOMPARE(round.clock.source(), expected);
    const bool counted = display() == "mutter" || display() == "x11";
    const std::int64_t period = round.clock.framePeriodNs();
    QCOMPARE(period > 0, counted);
    // A headless compositor starts its frame clock afresh after a pause, and its first frame late:
    // there the round's first card (after a pause, the 1 ms wait) is on no frame of the others'.
    const std::uint64_t settled = round.clock.keepsPhaseWhenIdle() ? 2 : 3;
    std::vector<std::int64_t> onsets;
    int late = 0;
    int dropped = 0; // reports of frames a compositor dropped
    for (const auto &[card, shown] : round.shown) {
        const FrameOnset &onset = round.onsets.at(card);
        // The card before the round comes right after the window was shown, where Qt 6.8 may still
        // commit a frame of its own over it: then it counts from its paint.
        if (card == 1)
            continue;
        if (onset.source != expected) {
            // A busy compositor now and then discards a frame's report: that card counts from
            // its paint, and is left out of the intervals.
            QVERIFY2(onset.source == OnsetSource::Paint && onset.onsetNs == shown.paintNs && ++dropped == 1,
                     qPrintable(QStringLiteral("card %1 of %2: %3")
                                    .arg(card)
                                    .arg(round.serial)
                                    .arg(OnsetSourceText(onset.source))));
            ++late;
            continue;
        }
        if (card >= settled)
            onsets.push_back(onset.onsetNs);
        if (card < settled)
            continue;
        if (expected == OnsetSource::Paint) {
            QCOMPARE(onset.onsetNs, shown.paintNs);
            continue;
        }
        // Never before the paint (the compositor may stamp a frame a hair before our clock read
        // after the paint); two frames at most after it (a 60 Hz one, or Weston's slower one).
        const std::int64_t after = onset.onsetNs - shown.paintNs;
        QVERIFY2(after >= -Ms, qPrintable(QStringLiteral("card %1: %2 ms").arg(card).arg(double(after) / Ms)));
        if (after > 2 * std::max<std::int64_t>(round.clock.reportedPeriodNs(), 25 * Ms) + Ms) {
            qInfo("card %d on screen %.3f ms after its paint", int(card), double(after) / Ms);
            ++late;
        }
    }
    // The first card was before the round.
    QVERIFY(onsets.size() + std::size_t(dropped) >= std::size_t(Cards + 1 - settled));
    // A headless compositor renders on the processor: on a busy machine it may miss a frame or
    // several now and then, and stamps a frame when its rendering is done. The pace is its
    // frames counted: most intervals exactly N frames, the median N; a card late by a compositor's
    // stall makes at most two intervals off.
    QVERIFY2(late <= Cards / 6, qPrintable(QStringLiteral("%1 cards late").arg(late)));
    if (!counted)
        return;
    std::vector<std::int64_t> counts;
    QStringList shownCounts;
    int exact = 0;
    for (std::size_t i = 1; i < onsets.size(); ++i) {
        counts.push_back(std::llround(double(onsets[i] - onsets[i - 1]) / double(period)));
        shownCounts << QString::number(counts.back());
        exact += counts.back() == frames;
    }
    const QString seen = shownCounts.join(u' ');
    std::nth_element(counts.begin(), counts.begin() + counts.size() / 2, counts.end());
    QVERIFY2(counts[counts.size() / 2] == frames, qPrintable(seen));
    QVERIFY2(exact + 2 * late >= int(counts.size()) * 3 / 4, qPrintable(seen));
}

// Weston's headless back end reports 60 Hz and runs its frames at about 40 Hz: its presented
// times are converted from its clock (CLOCK_MONOTONIC_RAW), but its frames are not counted in.
void TestPresentation::framesOffTheirReportedRateAreNotCountedIn()
{
    if (display() != "weston")
        QSKIP("Weston's frame clock only");
    Round round;
    QVERIFY(round.show());
    QVERIFY(round.play(250, 4));
    QVERIFY2(std::abs(round.clock.measuredPeriodNs() - round.clock.reportedPeriodNs()) * 5 >
                 round.clock.reportedPeriodNs(),
             qPrintable(QStringLiteral("measured %1, reported %2")
                            .arg(round.clock.measuredPeriodNs())
                            .arg(round.clock.reportedPeriodNs())));
    QCOMPARE(round.clock.framePeriodNs(), 0);
    QVERIFY(!round.pacer.isFrameLocked());
    for (const auto &[card, shown] : round.shown) {
        QCOMPARE(round.onsets.at(card).source, OnsetSource::Screen);
        QVERIFY(!shown.locked);
    }
}

// Two cards committed in one frame: the first never reaches the screen, and counts from its paint.
void TestPresentation::aDiscardedFrameGivesItsPaint()
{
    if (display() != "mutter" && display() != "weston")
        QSKIP("Wayland presentation feedback only");
    Round round;
    QVERIFY(round.show());
    round.paint();
    QVERIFY(waitUntil([&] { return round.onsets.size() == std::size_t(1); }, 5000));
    round.paint();
    round.paint();
    QVERIFY(waitUntil([&] { return round.onsets.size() == std::size_t(3); }, 5000));
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    QCOMPARE(round.onsets.at(2).source, OnsetSource::Paint);
    QCOMPARE(round.onsets.at(3).source, OnsetSource::Screen);
#endif
    // Newer Qt makes commits of its own after a paint now and then, which may replace either card:
    // whichever is replaced counts from its paint, and each is reported once.
    for (const std::uint64_t card : {2, 3}) {
        QCOMPARE(round.reports.at(card), 1);
        if (round.onsets.at(card).source == OnsetSource::Paint)
            QCOMPARE(round.onsets.at(card).onsetNs, round.shown.at(card).paintNs);
    }
}

// Qt makes a new surface when a window is shown again: its cards are reported on all the same;
// a card painted while it was hidden counts from its paint.
void TestPresentation::aNewSurfaceAfterHideAndShowIsReportedOn()
{
    if (display() != "mutter" && display() != "weston")
        QSKIP("Wayland surfaces only");
    Round round;
    QVERIFY(round.show());
    round.paint();
    QVERIFY(waitUntil([&] { return round.onsets.size() == std::size_t(1); }, 5000));
    round.window.hide();
    round.paint();
    QVERIFY(waitUntil([&] { return round.onsets.size() == std::size_t(2); }, 5000));
    QCOMPARE(round.onsets.at(2).source, OnsetSource::Paint);
    for (int again = 0; again < 2; ++again) {
        QVERIFY(round.show());
        // A card after a show may be replaced by Qt's own first frame of the window, and newer Qt
        // commits of its own now and then (such a card counts from its paint): of a few cards on
        // the new surface, one at least is reported by the compositor.
        bool reported = false;
        for (int card = 0; card < 4 && !reported; ++card) {
            round.paint();
            QVERIFY(waitUntil([&] { return round.onsets.size() == round.shown.size(); }, 5000));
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
    QVERIFY(waitUntil([&] { return round.frameClockSettled() && round.onsets.size() == 1; }, 5000));
    // Under a heavy load the measured frame rate may not agree with the reported one soon enough:
    // then the pacer never locked, and there is no lock to lose.
    if (!waitUntil([&] { return round.pacer.isFrameLocked(); }, 5000))
        QSKIP("the compositor's frame rate did not settle under this load");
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
    QVERIFY(waitUntil([&] { return ticks.size() >= 8; }, 20'000));
    round.pacer.setEnabled(false);
    const std::int64_t period = round.clock.framePeriodNs();
    QVERIFY(period > 0);
    for (std::size_t i = 1; i < ticks.size(); ++i) {
        // The due times move on by 15 frames each, as on the screen; no tick came with the one before.
        QCOMPARE(std::llround(double(deadlines[i] - deadlines[i - 1]) / double(period)), 15);
        QVERIFY2(ticks[i] - ticks[i - 1] > 125 * Ms, qPrintable(QString::number(ticks[i] - ticks[i - 1])));
    }
}

QTEST_MAIN(TestPresentation)
#include "tst_presentation.moc"
