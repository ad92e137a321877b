// SPDX-License-Identifier: GPL-3.0-or-later
#include "fakeclock.h"
#include "frameclock.h"
#include "monotonicclock.h"
#include "nanoseconds.h"
#include "pacingclock.h"
#include "realtime.h"

#include <QSignalSpy>
#include <QTest>
#include <optional>
#include <pthread.h>
#include <random>

using namespace timing;

namespace {
// Time as the test sets it, in nanoseconds.
// A pacing clock that records what it would arm, and is woken by the test.
class ManualPacer : public PacingClock {
public:
    std::int64_t armed = -1; // the deadline the system timer would wait for; -1 disarmed
    int arms = 0;

protected:
    void arm(std::int64_t deadlineNs) override
    {
        armed = deadlineNs;
        ++arms;
    }
};

// A screen whose frames the test delivers by hand, at multiples of a period measured by the frame
// clock (which may differ from any rate a compositor states); vblanks at offset + k x period.
class ManualFrames : public FrameClock {
public:
    std::int64_t period = 16'666'667;
    bool keepsPhaseUnasked = true;
    bool busy = false; // measuring
    int requests = 0;
    bool asked = false;     // a frame event is wanted at the next frame
    std::int64_t from = -1; // or at the first that begins then or later; -1 none
    int events = 0;

    std::int64_t framePeriodNs() const override { return period; }
    bool measuring() const override { return busy; }
    void requestFrame() override
    {
        ++requests;
        asked = true;
    }
    void requestFrameFrom(std::int64_t fromNs) override
    {
        if (fromNs >= 0 && fromNs <= fakeNow)
            requestFrame();
        else
            from = fromNs;
    }
    // Whether the frame at `vblankNs` brings an event: one asked for.
    bool wants(std::int64_t vblankNs) const { return asked || (from >= 0 && vblankNs >= from); }
    bool keepsPhase() const override { return keepsPhaseUnasked; }
    void finishMeasuring()
    {
        busy = false;
        emit measured();
    }
    // The next frame begins: its event comes 0.3 ms after its vblank.
    void deliverFrameAt(std::int64_t vblankNs)
    {
        asked = false;
        from = -1;
        ++events;
        fakeNow = vblankNs + 300'000;
        emit frame(fakeNow);
    }
};
} // namespace

// Time is driven through the clock's seam: nothing here waits in real time.
class TestPacingClock : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void intervalRequests_data();
    void intervalRequests();
    void deadlinesDoNotDriftOverManyTicks();
    void aLateWakeUpDeliversOneTickAndStartsAfresh();
    void anEarlyOrStoppedWakeUpDeliversNothing();
    void newIntervalFromItsTickStartsAtThatTicksDeadline();
    void framesPaceTheTicks_data();
    void framesPaceTheTicks();
    void framesThatStopComingLeaveTheDeadlines();
    void aRoundWaitsForTheFramesBeingMeasured();
    void theSystemTimerWakesTheClock();
    void realTimePriorityIsOnlyForTheRound();

private:
    std::optional<FakeClock> clock;
};

void TestPacingClock::init()
{
    clock.emplace(1000 * Ms);
}

void TestPacingClock::cleanup()
{
    clock.reset();
}

void TestPacingClock::intervalRequests_data()
{
    // A clock with `first` ms, enabled at 1000 ms; at 1200 ms `second` ms is requested, the clock
    // having been stopped and started again first when `restart` says so.
    QTest::addColumn<int>("first");
    QTest::addColumn<bool>("restart");
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("deadline"); // ms
    QTest::newRow("the same interval: the period runs on") << 400 << false << 400 << 1400;
    QTest::newRow("another interval: a new period from now") << 400 << false << 300 << 1500;
    QTest::newRow("enabling again: a full period from now") << 400 << true << 400 << 1600;
    QTest::newRow("a shorter one after enabling again") << 400 << true << 100 << 1300;
}

void TestPacingClock::intervalRequests()
{
    QFETCH(int, first);
    QFETCH(bool, restart);
    QFETCH(int, second);
    QFETCH(int, deadline);
    ManualPacer pacer;
    QVERIFY(!pacer.isActive());
    pacer.requestInterval(first);
    QCOMPARE(pacer.arms, 0); // stopped: only stored
    QCOMPARE(pacer.interval(), first);
    pacer.setEnabled(true);
    QCOMPARE(pacer.armed, fakeNow + first * Ms);
    pacer.setEnabled(true); // enabling a running clock changes nothing
    QCOMPARE(pacer.arms, 1);

    fakeNow = 1200 * Ms;
    if (restart) {
        pacer.setEnabled(false);
        QCOMPARE(pacer.armed, -1);
        pacer.setEnabled(true);
    }
    pacer.requestInterval(second);
    QCOMPARE(pacer.deadline(), deadline * Ms);
    QCOMPARE(pacer.armed, deadline * Ms);
    QCOMPARE(pacer.property("active").toBool(), true);
    QCOMPARE(pacer.property("interval").toInt(), second);
}

void TestPacingClock::deadlinesDoNotDriftOverManyTicks()
{
    ManualPacer pacer;
    QSignalSpy ticks(&pacer, &PacingClock::timeout);
    pacer.requestInterval(250);
    pacer.setEnabled(true);
    const std::int64_t start = fakeNow;
    std::mt19937 gen(3);
    std::uniform_int_distribution<std::int64_t> lateness(0, 200 * Ms); // each wake-up late, never a whole interval
    for (int n = 1; n <= 10'000; ++n) {
        fakeNow = pacer.armed + lateness(gen);
        pacer.wake();
        QCOMPARE(pacer.armed, start + (n + 1) * 250 * Ms);
    }
    QCOMPARE(ticks.count(), 10'000);
}

void TestPacingClock::aLateWakeUpDeliversOneTickAndStartsAfresh()
{
    ManualPacer pacer;
    QSignalSpy ticks(&pacer, &PacingClock::timeout);
    pacer.requestInterval(250);
    pacer.setEnabled(true);
    // The machine slept for ten intervals.
    fakeNow = pacer.armed + 10 * 250 * Ms + 7 * Ms;
    pacer.wake();
    QCOMPARE(ticks.count(), 1);
    QCOMPARE(pacer.armed, fakeNow + 250 * Ms);
    pacer.wake(); // the same moment again: nothing more is due
    QCOMPARE(ticks.count(), 1);
    // Exactly one interval late is late by a whole interval too.
    fakeNow = pacer.armed + 250 * Ms;
    pacer.wake();
    QCOMPARE(ticks.count(), 2);
    QCOMPARE(pacer.armed, fakeNow + 250 * Ms);
}

void TestPacingClock::anEarlyOrStoppedWakeUpDeliversNothing()
{
    ManualPacer pacer;
    QSignalSpy ticks(&pacer, &PacingClock::timeout);
    pacer.requestInterval(500);
    pacer.setEnabled(true);
    const std::int64_t deadline = pacer.armed;
    fakeNow = deadline - 1;
    pacer.wake();
    QCOMPARE(ticks.count(), 0);
    QCOMPARE(pacer.armed, deadline);
    pacer.setEnabled(false);
    fakeNow = deadline + 1;
    pacer.wake();
    QCOMPARE(ticks.count(), 0);
}

void TestPacingClock::newIntervalFromItsTickStartsAtThatTicksDeadline()
{
    // The round sets the next card's time from inside a tick: the period starts when that tick was
    // due, not when its handler got round to it.
    ManualPacer pacer;
    pacer.requestInterval(1);
    pacer.setEnabled(true);
    const std::int64_t due = pacer.armed;
    connect(&pacer, &PacingClock::timeout, &pacer, [&pacer] {
        fakeNow += 3 * Ms; // the tick's own work
        pacer.requestInterval(1000);
    });
    fakeNow = due + 2 * Ms;
    pacer.wake();
    QCOMPARE(pacer.armed, due + 1000 * Ms);
}

void TestPacingClock::framesPaceTheTicks_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<qint64>("period");   // measured, ns
    QTest::addColumn<bool>("keepsPhase"); // else the frames are kept coming through the round
    QTest::addColumn<int>("frames");      // a card lasts; the target twice as many
    QTest::addColumn<qint64>("reach");    // a commit reaches the first vblank at least this far, ns
    QTest::addColumn<int>("stalled");     // the card the compositor shows a frame late; 0 none
    QTest::newRow("250 ms at 60 Hz") << 250 << 16'666'667LL << true << 15 << 2'000'000LL << 0;
    QTest::newRow("250 ms at 59.94 Hz") << 250 << 16'683'350LL << true << 15 << 2'000'000LL << 0;
    QTest::newRow("250 ms at 61.9 Hz: 15 frames, the target 30, not 31")
        << 250 << 16'155'089LL << true << 15 << 2'000'000LL << 0;
    QTest::newRow("500 ms at 61.9 Hz: 31 frames") << 500 << 16'155'089LL << true << 31 << 2'000'000LL << 0;
    QTest::newRow("250 ms at 75 Hz") << 250 << 13'333'333LL << true << 19 << 2'000'000LL << 0;
    QTest::newRow("250 ms at 144 Hz") << 250 << 6'944'444LL << true << 36 << 2'000'000LL << 0;
    QTest::newRow("90 ms: 5 frames, not 5.4") << 90 << 16'666'667LL << true << 5 << 2'000'000LL << 0;
    QTest::newRow("kept coming: 250 ms at 60 Hz") << 250 << 16'666'667LL << false << 15 << 2'000'000LL << 0;
    QTest::newRow("kept coming: 250 ms, 1.6 % off 60 Hz") << 250 << 16'400'000LL << false << 15 << 2'000'000LL << 0;
    QTest::newRow("kept coming: 250 ms, 3.5 % off 60 Hz: 15.54 frames")
        << 250 << 16'090'000LL << false << 16 << 2'000'000LL << 0;
    QTest::newRow("kept coming: 500 ms at 59.94 Hz") << 500 << 16'683'350LL << false << 30 << 2'000'000LL << 0;
    // Weston's headless output: a commit made in a frame event is shown about two frames later.
    QTest::newRow("kept coming, shown two frames on: 250 ms at 39.6 Hz")
        << 250 << 25'267'000LL << false << 10 << 26'000'000LL << 0;
    // GNOME Shell now and then lets a frame pass and shows the next one 5 ms late: that card is
    // late, the next one on its grid.
    QTest::newRow("kept coming: card 6 shown a frame late") << 250 << 16'666'667LL << false << 15 << 2'000'000LL << 6;
}

// A round as the window plays it: the target after the 1 ms first wait for twice the interval,
// then cards at the interval; each card lands on the first vblank its paint can reach and is
// reported there. From the target's onset on, every card lands exactly N frames after the one
// before, the target 2N.
void TestPacingClock::framesPaceTheTicks()
{
    QFETCH(int, interval);
    QFETCH(qint64, period);
    QFETCH(bool, keepsPhase);
    QFETCH(int, frames);
    QFETCH(qint64, reach);
    QFETCH(int, stalled);
    ManualFrames screen;
    screen.period = period;
    screen.keepsPhaseUnasked = keepsPhase;
    ManualPacer pacer;
    pacer.lockToFrames(&screen);
    const std::int64_t offset = 1000 * period + 3'100'000; // vblanks: offset + k x period
    const auto vblankAtOrAfter = [&](std::int64_t t) { return offset + (t - offset + period - 1) / period * period; };
    std::vector<std::int64_t> onsets;
    int ticks = 0;
    connect(&pacer, &PacingClock::timeout, &pacer, [&] {
        ++ticks;
        const std::int64_t due = pacer.tickDeadline().value();
        pacer.requestInterval(ticks == 1 ? 2 * interval : interval, ticks == 1 ? 2 : 1);
        const std::int64_t onset =
            vblankAtOrAfter(fakeNow + reach) + (stalled > 0 && ticks - 1 == stalled ? period + 5 * Ms : 0);
        onsets.push_back(onset);
        pacer.cardPresented(due, onset);
    });
    fakeNow = offset + 7 * Ms;
    pacer.requestInterval(1);
    pacer.setEnabled(true);
    QVERIFY(pacer.isFrameLocked());
    std::int64_t vblank = vblankAtOrAfter(fakeNow);
    while (onsets.size() < 12 && vblank < offset + 10'000 * period) {
        if (pacer.armed >= 0 && pacer.armed < vblank) {
            fakeNow = std::max(fakeNow, pacer.armed);
            pacer.wake();
            continue;
        }
        if (!keepsPhase && screen.wants(vblank))
            screen.deliverFrameAt(vblank); // the frames run on through the round, their events as asked
        vblank += period;
    }
    QCOMPARE(onsets.size(), std::size_t(12));
    // Events only around the cards: the warm frames, then a few a card, where one every frame
    // would be N a card.
    if (!keepsPhase)
        QVERIFY2(screen.events <= 8 + 4 * int(onsets.size()),
                 qPrintable(QStringLiteral("%1 frame events for %2 cards").arg(screen.events).arg(onsets.size())));
    QStringList counts;
    for (std::size_t i = 1; i < onsets.size(); ++i)
        counts << QString::number(double(onsets[i] - onsets[i - 1]) / double(period), 'f', 2);
    const double late = double(period + 5 * Ms) / double(period); // the stalled card's, in frames
    QStringList expected{QString::number(2 * frames, 'f', 2)};
    for (std::size_t i = 2; i < onsets.size(); ++i)
        expected << QString::number(frames + (int(i) == stalled ? late : int(i) == stalled + 1 ? -late : 0), 'f', 2);
    QCOMPARE(counts, expected);
    QCOMPARE(pacer.framesOf(interval), frames);
    if (keepsPhase)
        QCOMPARE(screen.requests, 0); // no frame asked for in the round
}

// Frames kept coming that stop (a minimised window): each tick comes a frame after its due time,
// the due times N frames apart, nothing in a burst.
void TestPacingClock::framesThatStopComingLeaveTheDeadlines()
{
    ManualFrames screen;
    screen.keepsPhaseUnasked = false;
    const std::int64_t P = screen.period;
    ManualPacer pacer;
    pacer.lockToFrames(&screen);
    QSignalSpy ticks(&pacer, &PacingClock::timeout);
    fakeNow = 1000 * P;
    pacer.requestInterval(250);
    pacer.setEnabled(true);
    QVERIFY(screen.requests > 0);
    std::int64_t due = pacer.deadline();
    for (int n = 1; n <= 4; ++n) {
        QCOMPARE(pacer.armed, due + P);
        fakeNow = pacer.armed;
        pacer.wake();
        QCOMPARE(ticks.count(), n);
        QCOMPARE(pacer.deadline(), due + 15 * P);
        due = pacer.deadline();
    }
}

// Enabled while the frames are still measured, the first period starts once they are.
void TestPacingClock::aRoundWaitsForTheFramesBeingMeasured()
{
    ManualFrames screen;
    screen.busy = true;
    ManualPacer pacer;
    pacer.lockToFrames(&screen);
    fakeNow = 5000 * Ms;
    pacer.requestInterval(1);
    pacer.setEnabled(true);
    QCOMPARE(pacer.armed, -1);
    QVERIFY(!pacer.isFrameLocked());
    fakeNow += 800 * Ms;
    screen.period = 16'155'089;
    screen.finishMeasuring();
    QVERIFY(pacer.isFrameLocked());
    QCOMPARE(pacer.lockedPeriodNs(), 16'155'089);
    QVERIFY(pacer.armed >= fakeNow);
}

void TestPacingClock::theSystemTimerWakesTheClock()
{
    // The real timer, with the real clock: a short period comes, and repeats.
    SetMonotonicSource(nullptr);
    PacingClock pacer;
    QSignalSpy ticks(&pacer, &PacingClock::timeout);
    pacer.requestInterval(5);
    pacer.setEnabled(true);
    QVERIFY(ticks.wait(5000));
    QVERIFY(ticks.wait(5000));
    QVERIFY(pacer.isActive());
}

void TestPacingClock::realTimePriorityIsOnlyForTheRound()
{
    const auto policy = [] {
        int current = -1;
        sched_param param{};
        pthread_getschedparam(pthread_self(), &current, &param);
        return current;
    };
    // Granted or not, depending on the system (RealtimeKit answers later); afterwards the thread
    // is back to normal.
    const bool granted = UseRealtimePriority(true);
    if (policy() == SCHED_FIFO)
        QVERIFY(granted);
    QVERIFY(!UseRealtimePriority(false));
    QCOMPARE(policy(), SCHED_OTHER);
    AllowRealtimePriority(false);
    QVERIFY(!UseRealtimePriority(true));
    QCOMPARE(policy(), SCHED_OTHER);
    AllowRealtimePriority(true);
}

QTEST_GUILESS_MAIN(TestPacingClock)
#include "tst_pacingclock.moc"
