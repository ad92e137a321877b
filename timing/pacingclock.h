// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <deque>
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
// Locked to a frame clock with a measured period P, the period is taken when the clock is enabled
// and kept until it stops: an interval is N = round(interval / P) whole frames (a multiple of a base
// interval, that multiple of the base's frames), and the due times form a grid of frames anchored at
// the presented time of the first card after enabling (cardPresented()). Each tick comes a lead
// before its due time, the lead learnt from where the cards landed, where the frames keep their phase
// unasked (an X server's vblank): no frames are asked for in a round. Where they may not (a Wayland
// compositor can start them afresh at a commit after a pause), the frames are kept coming through
// the round, their events asked for only from a couple of frames before each card's, and each
// tick comes in the frame before its card's; where they stop (a hidden window), a frame after its
// due time. A clock
// enabled while its frame clock is measuring waits for the measurement before its period starts.
// Seen from outside like a QTimer: the properties `active` and `interval` and the signal timeout().
class PacingClock : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool active READ isActive)
    Q_PROPERTY(int interval READ interval)

public:
    explicit PacingClock(QObject *parent = nullptr);
    ~PacingClock() override;

    // `ms` is `multiple` times a base interval (the target's double wait: 2); locked to frames it
    // lasts `multiple` times the base interval's frames.
    void requestInterval(int ms, int multiple = 1);
    int interval() const { return intervalMs; }
    void setEnabled(bool enabled);
    bool isEnabled() const { return active; }
    bool isActive() const { return active; }

    // The monotonic time the next tick's card is due, in nanoseconds; meaningful while active.
    std::int64_t deadline() const { return deadlineNs; }
    // The due time of the tick being delivered; none outside a tick, and for one delivered by hand.
    std::optional<std::int64_t> tickDeadline() const { return inTick ? std::optional(tickNs) : std::nullopt; }

    // Counts in the frames of `frames` whenever it has a measured period; nullptr: deadlines only.
    // The environment variable ZELTO_PACE_ON_DEADLINES=1 keeps the deadlines (for comparison).
    void lockToFrames(FrameClock *frames);
    // Whether the round under way counts frames, and the period it counts in (0: deadlines).
    bool isFrameLocked() const { return periodNs > 0; }
    std::int64_t lockedPeriodNs() const { return periodNs; }
    // The frames an interval of `ms` lasts at the locked period (0 on deadlines).
    std::int64_t framesOf(int ms, int multiple = 1) const;

    // The card of the tick due at `dueNs` was on screen at `onsetNs`: the first one since enabling
    // anchors the grid there (returns true), the later ones teach the lead. Unknown due times
    // change nothing.
    bool cardPresented(std::int64_t dueNs, std::int64_t onsetNs);
    // How long before its due time a tick comes (locked to frames).
    std::int64_t leadNs() const { return lead; }

    // Delivers the tick when its time has come (the system timer calls it; so may a test).
    void wake();
    // Delivers one tick now, whatever the deadline, which stays as it is: the seam through which
    // tests and tools drive a round's time by hand.
    void deliverTick() { emit timeout(); }

signals:
    void timeout();

protected:
    // Makes the system call wake() at the time given (absolute, monotonic ns), or never with a
    // negative one. A test's subclass records the time instead.
    virtual void arm(std::int64_t atNs);

private:
    struct Delivered {
        std::int64_t dueNs;
        std::int64_t deliveredNs;
        bool onTime;          // delivered within a millisecond of its time
        std::int64_t frameNs; // of the frame event it came in; 0 none
    };

    void begin();
    void startPeriodAt(std::int64_t startNs);
    void schedule();
    void deliver(std::int64_t now, std::int64_t frameNs = 0);
    std::int64_t stepNs() const;
    // When the tick comes: its due time less the lead; kept to frames, a frame after its due time
    // (frames that stopped coming).
    std::int64_t wakeNs() const
    {
        return periodNs <= 0 ? deadlineNs : driven ? deadlineNs + periodNs : deadlineNs - lead;
    }
    void onFrame(std::int64_t frameNs);
    std::int64_t intervalNs() const { return std::int64_t(intervalMs) * 1'000'000; }

    int intervalMs = 0;
    int intervalMultiple = 1;
    bool active = false;
    bool waitingForFrames = false; // enabled, the frame clock still measuring
    bool inTick = false;
    std::int64_t deadlineNs = 0;
    std::int64_t tickNs = 0; // the due time of the tick being delivered
    QPointer<FrameClock> frames;
    std::int64_t periodNs = 0;         // the frame period of the round under way; 0: deadlines
    std::int64_t measuredPeriodNs = 0; // as measured before it
    std::int64_t lead = 0;
    bool anchored = false;
    std::int64_t anchorNs = 0; // the presented time the round's frames count from
    bool driven = false;       // the frames kept coming, each card painted in the frame before its own
    int framesSinceBegin = 0;
    std::int64_t latency = 0;        // from a frame event to the card painted in it on screen
    bool lastCardOff = false;        // the latest card reported landed half a frame or more off
    std::int64_t tooEarlyLead = 0;   // the shortest lead that showed a card a frame early; 0 none
    std::int64_t tooLateLead = 0;    // the longest that showed one a frame late
    std::deque<Delivered> delivered; // the latest ticks, for their cards' reports
    MonotonicAlarm *alarm;
};

} // namespace timing
