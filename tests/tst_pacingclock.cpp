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

// A screen at 60 Hz whose frames the test delivers by hand: vblanks at multiples of the period, a
// commit reaching the first one at least 2 ms away.
class ManualFrames : public FrameClock {
public:
    static constexpr std::int64_t Period = 16'666'667;
    std::int64_t period = Period;
    bool keepsPhase = true;
    int requests = 0;

    std::int64_t framePeriodNs() const override { return period; }
    std::int64_t landingNs(std::int64_t commitNs) const override
    {
        return (commitNs + 2 * Ms + Period - 1) / Period * Period;
    }
    void requestFrame() override { ++requests; }
    bool keepsPhaseWhenIdle() const override { return keepsPhase; }
    // The next frame begins: its event comes half a millisecond after its vblank.
    void deliverFrameAt(std::int64_t vblankNs)
    {
        fakeNow = vblankNs + Ms / 2;
        emit frame();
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
    QTest::addColumn<bool>("keepsPhase"); // else the frames go on through the round
    QTest::addColumn<int>("frames");      // between two cards
    QTest::newRow("250 ms: 15 frames") << 250 << true << 15;
    QTest::newRow("500 ms: 30 frames") << 500 << true << 30;
    QTest::newRow("90 ms: 5 frames, not 5.4") << 90 << true << 5;
    QTest::newRow("a headless compositor's frames") << 250 << false << 15;
}

// Each tick comes at the frame event of the frame before its card's, so that the paint reaches the
// card's frame; cards are a whole number of frames apart, the nearest to the interval.
void TestPacingClock::framesPaceTheTicks()
{
    QFETCH(int, interval);
    QFETCH(bool, keepsPhase);
    QFETCH(int, frames);
    constexpr std::int64_t P = ManualFrames::Period;
    ManualFrames screen;
    screen.keepsPhase = keepsPhase;
    ManualPacer pacer;
    pacer.lockToFrames(&screen);
    std::vector<std::int64_t> ticks;
    connect(&pacer, &PacingClock::timeout, &pacer, [&] { ticks.push_back(fakeNow); });
    fakeNow = 1000 * P + 3 * Ms; // a little after a vblank
    pacer.requestInterval(interval);
    pacer.setEnabled(true);
    QVERIFY(pacer.isFrameLocked());
    std::int64_t vblank = 1000 * P;
    for (int frame = 1; ticks.size() < 5 && frame < 1000; ++frame) {
        vblank += P;
        // The pacer wakes when it has armed for before this frame, then the frame comes.
        if (pacer.armed >= 0 && pacer.armed <= vblank) {
            fakeNow = std::max(fakeNow, pacer.armed);
            pacer.wake();
        }
        screen.deliverFrameAt(vblank); // asked for or not: a frame of another client is the same event
    }
    QCOMPARE(ticks.size(), std::size_t(5));
    for (std::size_t i = 1; i < ticks.size(); ++i)
        QCOMPARE((ticks[i] - ticks[i - 1]) / P, frames);
    // The card of each tick is due at the frame after it.
    QCOMPARE(pacer.deadline() - (ticks.back() - Ms / 2 + P), frames * P);
    // The first tick: the first frame after the 250 ms, nearest the due time.
    QVERIFY(std::abs(ticks.front() - Ms / 2 + P - (1000 * P + 3 * Ms + interval * Ms)) <= P / 2);
}

// Frames that stop (a minimised window): each tick comes half a frame before its due time, the
// due times one interval of whole frames apart.
void TestPacingClock::framesThatStopComingLeaveTheDeadlines()
{
    constexpr std::int64_t P = ManualFrames::Period;
    ManualFrames screen;
    ManualPacer pacer;
    pacer.lockToFrames(&screen);
    QSignalSpy ticks(&pacer, &PacingClock::timeout);
    fakeNow = 1000 * P;
    pacer.requestInterval(250);
    pacer.setEnabled(true);
    std::int64_t due = pacer.deadline();
    for (int n = 1; n <= 4; ++n) {
        // Woken to watch the frames, then at the fallback: no frame came.
        fakeNow = pacer.armed;
        pacer.wake();
        QCOMPARE(ticks.count(), n - 1);
        QCOMPARE(pacer.armed, due - P / 2);
        fakeNow = pacer.armed;
        pacer.wake();
        QCOMPARE(ticks.count(), n);
        QCOMPARE(pacer.deadline(), due + 15 * P);
        due = pacer.deadline();
    }
    // Frames that disagree with their rate: the deadlines as without frames.
    screen.period = 0;
    QVERIFY(!pacer.isFrameLocked());
    pacer.requestInterval(500);
    QCOMPARE(pacer.armed, fakeNow + 500 * Ms);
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
