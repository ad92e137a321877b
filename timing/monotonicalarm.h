// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <cstdint>

class QSocketNotifier;

namespace timing {

// The system's wake-up at an absolute time of the monotonic clock, in nanoseconds: a timerfd
// watched by the event loop of the thread the alarm lives in, so waits are not rounded to
// milliseconds and nothing polls. rang() comes once for each time armed that has come.
class MonotonicAlarm : public QObject {
    Q_OBJECT

public:
    explicit MonotonicAlarm(QObject *parent = nullptr);
    ~MonotonicAlarm() override;

    // Rings at that time (a past one at once); a negative time disarms it.
    void arm(std::int64_t atNs);

signals:
    void rang();

private:
    int timerFd = -1;
    QSocketNotifier *notifier = nullptr;
};

} // namespace timing
