// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <cstdint>
#include <optional>

class QSocketNotifier;

namespace toolkit {

// A repeating tick on absolute deadlines of the monotonic clock, each the previous one plus the
// interval, so that no error adds up over a round. Waits are not rounded to milliseconds.
// - requestInterval() with the interval it already has changes nothing, the period runs on; another
//   interval restarts the period (from the tick being delivered when called from its handler, else
//   from now), and is only stored while stopped;
// - setEnabled(true) on a stopped clock starts a full period from now, on a running one changes nothing;
// - a wake-up later than a whole interval (a suspended or stalled machine) delivers one tick and
//   measures the next deadline from now: missed ticks never come in a burst.
// Seen from outside like a QTimer: the properties `active` and `interval` and the signal timeout().
class PacingClock : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool active READ isActive)
    Q_PROPERTY(int interval READ interval)

public:
    explicit PacingClock(QObject *parent = nullptr);
    ~PacingClock() override;

    void requestInterval(int ms);
    int interval() const { return intervalMs; }
    void setEnabled(bool enabled);
    bool isEnabled() const { return active; }
    bool isActive() const { return active; }

    // The monotonic time of the next tick, in nanoseconds; meaningful while active.
    std::int64_t deadline() const { return deadlineNs; }
    // The deadline of the tick being delivered; none outside a tick, and for one delivered by hand.
    std::optional<std::int64_t> tickDeadline() const { return inTick ? std::optional(tickNs) : std::nullopt; }

    // Delivers the tick when its deadline has come (the system timer calls it; so may a test).
    void wake();
    // Delivers one tick now, whatever the deadline, which stays as it is: the seam through which
    // tests and tools drive a round's time by hand.
    void deliverTick() { emit timeout(); }

signals:
    void timeout();

protected:
    // Makes the system call wake() at the deadline (absolute, monotonic ns), or never with a negative
    // one. A test's subclass records the deadline instead.
    virtual void arm(std::int64_t deadlineNs);

private:
    void startPeriodAt(std::int64_t startNs);
    std::int64_t intervalNs() const { return std::int64_t(intervalMs) * 1'000'000; }

    int intervalMs = 0;
    bool active = false;
    bool inTick = false;
    std::int64_t deadlineNs = 0;
    std::int64_t tickNs = 0; // the deadline of the tick being delivered
    int timerFd = -1;
    QSocketNotifier *notifier = nullptr;
};

} // namespace toolkit
