#include "steadytimer.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

using namespace toolkit;

// The real Qt timer, with margins a busy machine keeps: each case asks whether a period
// was restarted, which moves the tick by a whole period of at least 150 ms.
class TestSteadyTimer : public QObject {
    Q_OBJECT

private slots:
    void isPreciseAndStoppedWhenMade();
    void sameIntervalKeepsThePeriodRunning();
    void otherIntervalRestartsThePeriod();
    void enablingStartsAFullPeriodAndRepeatsNothing();
    void intervalOfAStoppedTimerIsOnlyStored();
};

namespace {
// Waits for the next tick and returns when it came, in ms after `clock` started.
qint64 nextTick(SteadyTimer &timer, const QElapsedTimer &clock)
{
    QSignalSpy ticks(&timer, &QTimer::timeout);
    if (!ticks.wait(5000))
        return -1;
    return clock.elapsed();
}
} // namespace

void TestSteadyTimer::isPreciseAndStoppedWhenMade()
{
    SteadyTimer timer;
    QCOMPARE(timer.timerType(), Qt::PreciseTimer);
    QVERIFY(!timer.isEnabled());
    QVERIFY(!timer.isSingleShot());
}

void TestSteadyTimer::sameIntervalKeepsThePeriodRunning()
{
    SteadyTimer timer;
    timer.requestInterval(400);
    QElapsedTimer clock;
    clock.start();
    timer.setEnabled(true);
    QTest::qWait(200);
    timer.requestInterval(400);
    timer.setEnabled(true);
    const qint64 tick = nextTick(timer, clock);
    // A restart at 200 ms would put the tick at 600 ms.
    QVERIFY2(tick >= 390 && tick < 580, qPrintable(QString::number(tick)));
}

void TestSteadyTimer::otherIntervalRestartsThePeriod()
{
    SteadyTimer timer;
    timer.requestInterval(400);
    QElapsedTimer clock;
    clock.start();
    timer.setEnabled(true);
    QTest::qWait(200);
    const qint64 changedAt = clock.elapsed();
    timer.requestInterval(300);
    const qint64 tick = nextTick(timer, clock);
    // Without a restart the tick would come at 400 ms, before changedAt + 300.
    QVERIFY2(tick >= changedAt + 290, qPrintable(QString::number(tick)));
}

void TestSteadyTimer::enablingStartsAFullPeriodAndRepeatsNothing()
{
    SteadyTimer timer;
    timer.requestInterval(300);
    timer.setEnabled(true);
    QTest::qWait(150);
    timer.setEnabled(false);
    QVERIFY(!timer.isEnabled());
    QElapsedTimer clock;
    clock.start();
    timer.setEnabled(true);
    const qint64 tick = nextTick(timer, clock);
    QVERIFY2(tick >= 290, qPrintable(QString::number(tick)));
    QVERIFY(timer.isEnabled()); // it repeats
}

void TestSteadyTimer::intervalOfAStoppedTimerIsOnlyStored()
{
    SteadyTimer timer;
    timer.requestInterval(1);
    QVERIFY(!timer.isEnabled());
    QCOMPARE(timer.interval(), 1);
    QSignalSpy ticks(&timer, &QTimer::timeout);
    QTest::qWait(50);
    QCOMPARE(ticks.count(), 0);
}

QTEST_GUILESS_MAIN(TestSteadyTimer)
#include "tst_steadytimer.moc"
