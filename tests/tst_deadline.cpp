// SPDX-License-Identifier: GPL-3.0-or-later
#include "deadline.h"
#include "fakeclock.h"
#include "monotonicclock.h"
#include "nanoseconds.h"

#include <QSignalSpy>
#include <QTest>
#include <optional>

using namespace timing;

// Checks that a deadline gives its timeout once, never before its time, and not at all once it is
// cancelled or replaced. The first two tests move fakeNow by hand and call wake() themselves, so
// their outcome doesn't depend on real time. The last one drops the fake source and waits for the
// real timer. Each test starts from a fresh clock at 1000 ms, set by init() and taken away by
// cleanup().
class TestDeadline : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void firesOnceWhenItsTimeHasCome();
    void aCancelledOrReplacedDeadlineNeverFires();
    void theSystemTimerWakesItAndCancelHolds();

private:
    std::optional<FakeClock> clock;
};

void TestDeadline::init()
{
    clock.emplace(1000 * Ms);
}

void TestDeadline::cleanup()
{
    clock.reset();
}

void TestDeadline::firesOnceWhenItsTimeHasCome()
{
    Deadline deadline;
    QSignalSpy fired(&deadline, &Deadline::timeout);
    deadline.setDeadline(1100 * Ms);
    fakeNow = 1099 * Ms;
    deadline.wake(); // early
    QCOMPARE(fired.count(), 0);
    QVERIFY(deadline.isActive());
    fakeNow = 1300 * Ms; // late
    deadline.wake();
    // The first wake has spent the deadline, so this one must add nothing to the count.
    deadline.wake();
    QCOMPARE(fired.count(), 1);
    QVERIFY(!deadline.isActive());
}

void TestDeadline::aCancelledOrReplacedDeadlineNeverFires()
{
    Deadline deadline;
    QSignalSpy fired(&deadline, &Deadline::timeout);
    deadline.setDeadline(1100 * Ms);
    deadline.cancel();
    fakeNow = 1200 * Ms;
    deadline.wake();
    QCOMPARE(fired.count(), 0);

    deadline.setDeadline(1300 * Ms);
    // Takes the place of 1300 ms: the wake at 1400 ms is past the old time but short of the new
    // one, so it must stay silent.
    deadline.setDeadline(1500 * Ms);
    fakeNow = 1400 * Ms;
    deadline.wake();
    QCOMPARE(fired.count(), 0);
    fakeNow = 1500 * Ms;
    deadline.wake();
    QCOMPARE(fired.count(), 1);
}

void TestDeadline::theSystemTimerWakesItAndCancelHolds()
{
    // The real timer: a deadline cancelled at once would come first, so only the later one fires.
    SetMonotonicSource(nullptr);
    Deadline cancelled;
    Deadline kept;
    QSignalSpy cancelledFired(&cancelled, &Deadline::timeout);
    QSignalSpy keptFired(&kept, &Deadline::timeout);
    cancelled.setDeadline(MonotonicNs() + 1 * Ms);
    kept.setDeadline(MonotonicNs() + 20 * Ms);
    cancelled.cancel();
    // Runs the event loop until the kept deadline fires, or fails after 5 s.
    QVERIFY(keptFired.wait(5000));
    QCOMPARE(cancelledFired.count(), 0);
    QVERIFY(!kept.isActive());
}

QTEST_GUILESS_MAIN(TestDeadline)
#include "tst_deadline.moc"
