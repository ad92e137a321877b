// SPDX-License-Identifier: GPL-3.0-or-later
#include "pacingclock.h"

#include "monotonicclock.h"

#include <QScopedValueRollback>
#include <QSocketNotifier>
#include <sys/timerfd.h>
#include <unistd.h>

namespace toolkit {

// Turns a Linux timer descriptor into a repeating Qt signal. Each wait is a one-shot expiry set by
// arm(); the notifier reports it to the event loop, and wake() checks the clock, arms the next
// deadline and emits. Without a descriptor arm() does nothing, so ticks come only from direct
// calls.
PacingClock::PacingClock(QObject *parent) : QObject(parent)
{
    timerFd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (timerFd >= 0) {
        notifier = new QSocketNotifier(timerFd, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this] {
            std::uint64_t expirations = 0;
            // Reading resets the expiry count; left unread, the descriptor stays readable and the
            // notifier keeps firing.
            [[maybe_unused]] const ssize_t got = ::read(timerFd, &expirations, sizeof expirations);
            wake();
        });
    }
}

PacingClock::~PacingClock()
{
    // Deleted before the descriptor it watches is closed; as a child it would otherwise go only
    // afterwards.
    delete notifier;
    if (timerFd >= 0)
        ::close(timerFd);
}

void PacingClock::requestInterval(int ms)
{
    if (ms == intervalMs)
        return;
    intervalMs = ms;
    // For a tick due at 100 ms but delivered at 103, a handler asking for 50 ms gets the next one
    // at 150, not 153.
    if (active)
        startPeriodAt(inTick ? tickNs : MonotonicNs());
}

void PacingClock::setEnabled(bool enabled)
{
    if (enabled == active)
        return;
    active = enabled;
    if (enabled)
        startPeriodAt(MonotonicNs());
    else
        arm(-1);
}

void PacingClock::startPeriodAt(std::int64_t startNs)
{
    deadlineNs = startNs + intervalNs();
    arm(deadlineNs);
}

void PacingClock::wake()
{
    if (!active)
        return;
    const std::int64_t now = MonotonicNs();
    if (now < deadlineNs) { // woken early: wait on
        arm(deadlineNs);
        return;
    }
    tickNs = deadlineNs;
    deadlineNs += intervalNs();
    // With a 10 ms interval and a deadline of 100, waking at 104 sets 110; waking at 125 finds 110
    // past and sets 135.
    if (now >= deadlineNs) // later than a whole interval: no burst, start afresh
        deadlineNs = now + intervalNs();
    arm(deadlineNs);
    // The next deadline is settled before the signal, so a handler that changes the interval or
    // stops the clock has the last word.
    const QScopedValueRollback<bool> delivering(inTick, true);
    emit timeout();
}

void PacingClock::arm(std::int64_t deadline)
{
    if (timerFd < 0)
        return;
    itimerspec expiry{};
    if (deadline >= 0) {
        // A zero value would disarm: a deadline at time zero is long past anyway.
        const std::int64_t at = deadline > 0 ? deadline : 1;
        expiry.it_value.tv_sec = at / 1'000'000'000;
        expiry.it_value.tv_nsec = at % 1'000'000'000;
    }
    timerfd_settime(timerFd, TFD_TIMER_ABSTIME, &expiry, nullptr);
}

} // namespace toolkit
