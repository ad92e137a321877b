// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <optional>

namespace timing {

class MonotonicAlarm;

class FrameClock;

// A repeating tick on absolute deadlines of the monotonic clock, each the previous one plus the
// interval, so that no error adds up over a round. Waits are not rounded to milliseconds.
// - requestInterval() with the interval it already has changes nothing, the period runs on; another
//   interval restarts the period (from the tick being delivered when called from its handler, else
//   from now), and is only stored while stopped;
// - setEnabled(true) on a stopped clock starts a full period from now, on a running one changes nothing;
// - a wake-up later than a whole interval (a suspended or stalled machine) delivers one tick and
//   measures the next deadline from now: missed ticks never come in a burst.
// Locked to a frame clock that has a frame period to count in, the interval is counted in whole
// frames, N = round(interval / period), and each tick comes in the frame before the one its card is
// due in, so that cards land exactly N frames apart; frames are asked for only a few frames before a
// tick. Where the frames stop coming (a hidden or minimised window), the deadlines pace the ticks.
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

    // The monotonic time the next tick is due, in nanoseconds (locked to frames: the time its card
    // is due on screen); meaningful while active.
    std::int64_t deadline() const { return deadlineNs; }
    // The deadline of the tick being delivered; none outside a tick, and for one delivered by hand.
    std::optional<std::int64_t> tickDeadline() const { return inTick ? std::optional(tickNs) : std::nullopt; }

    // Paces on the frames of `frames` whenever it has a period to count in; nullptr: on deadlines
    // only. The environment variable ZELTO_PACE_ON_DEADLINES=1 keeps the deadlines (for comparison).
    void lockToFrames(FrameClock *frames);
    // Whether the wait under way counts frames.
    bool isFrameLocked() const { return framePeriodNs() > 0; }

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
    void schedule();
    void watchFrames(std::int64_t now, std::int64_t periodNs);
    std::int64_t watchFromNs(std::int64_t periodNs) const;
    void deliver(std::int64_t dueNs, std::int64_t now, std::int64_t stepNs);
    void onFrame();
    std::int64_t framePeriodNs() const;
    std::int64_t frameStepNs(std::int64_t periodNs) const;
    std::int64_t fallbackNs(std::int64_t periodNs) const;
    std::int64_t intervalNs() const { return std::int64_t(intervalMs) * 1'000'000; }

    int intervalMs = 0;
    bool active = false;
    bool inTick = false;
    std::int64_t deadlineNs = 0;
    std::int64_t tickNs = 0; // the deadline of the tick being delivered
    QPointer<FrameClock> frames;
    bool watchingFrames = false;
    std::int64_t framesAskedNs = 0;
    MonotonicAlarm *alarm;
};

} // namespace timing
