// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <cstdint>

namespace timing {

class MonotonicAlarm;

// A one-shot deadline on the monotonic clock (absolute, in nanoseconds, as the pacing clock's): at
// that time timeout() is emitted once, from the event loop of the thread it lives in. Setting
// another deadline replaces the one set; cancel() takes it back, so a deadline cancelled before its
// wake-up is delivered never fires. No thread, no polling: the system wakes the event loop.
class Deadline : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool active READ isActive)

public:
    explicit Deadline(QObject *parent = nullptr);
    ~Deadline() override;

    void setDeadline(std::int64_t deadlineNs);
    void cancel();
    bool isActive() const { return active; }
    // The time set; meaningful while active.
    std::int64_t deadline() const { return deadlineNs; }

    // Emits timeout() when the deadline has come and was not cancelled (the system timer calls it;
    // so may a test, after moving its clock there).
    void wake();
    // Fires now, whatever the time set: the seam through which tests and tools drive it by hand.
    void deliverNow()
    {
        active = false;
        emit timeout();
    }

signals:
    void timeout();

private:
    void arm(std::int64_t at);

    bool active = false;
    std::int64_t deadlineNs = 0;
    MonotonicAlarm *alarm;
};

} // namespace timing
