// SPDX-License-Identifier: GPL-3.0-or-later
#include "monotonicclock.h"
#include "pacingclock.h"
#include "realtime.h"

#include <QSignalSpy>
#include <QTest>
#include <pthread.h>
#include <random>

using namespace toolkit;

namespace {
constexpr std::int64_t Ms = 1'000'000;

// Time as the test sets it, in nanoseconds.
std::int64_t fakeNow = 0;
std::int64_t readFakeNow()
{
    return fakeNow;
}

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
    void theSystemTimerWakesTheClock();
    void realTimePriorityIsOnlyForTheRound();

private:
    MonotonicSource previous = nullptr;
};

void TestPacingClock::init()
{
    fakeNow = 1000 * Ms;
    previous = SetMonotonicSource(readFakeNow);
}

void TestPacingClock::cleanup()
{
    SetMonotonicSource(previous);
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
