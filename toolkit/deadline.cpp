// SPDX-License-Identifier: GPL-3.0-or-later
#include "deadline.h"

#include "monotonicclock.h"

#include <QSocketNotifier>
#include <sys/timerfd.h>
#include <unistd.h>

namespace toolkit {

// Emits timeout() from the event loop once the monotonic clock reaches an absolute time. Setting a
// deadline arms a kernel timer, whose descriptor wakes the notifier; wake() then checks the clock
// before it emits. A new deadline replaces the pending one.
Deadline::Deadline(QObject *parent) : QObject(parent)
{
    timerFd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (timerFd >= 0) {
        notifier = new QSocketNotifier(timerFd, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this] {
            std::uint64_t expirations = 0;
            // Unread, the expiration count would keep the descriptor readable and the notifier
            // firing.
            [[maybe_unused]] const ssize_t got = ::read(timerFd, &expirations, sizeof expirations);
            wake();
        });
    }
}

Deadline::~Deadline()
{
    // Deleted here, since QObject would delete this child only after the descriptor is closed.
    delete notifier;
    if (timerFd >= 0)
        ::close(timerFd);
}

void Deadline::setDeadline(std::int64_t at)
{
    active = true;
    deadlineNs = at;
    arm(at);
}

void Deadline::cancel()
{
    if (!active)
        return;
    active = false;
    // A negative time leaves the expiry zero, which disarms the timer.
    arm(-1);
}

void Deadline::wake()
{
    if (!active)
        return;
    if (MonotonicNs() < deadlineNs) { // woken early: wait on
        arm(deadlineNs);
        return;
    }
    // Cleared first, so that a slot may set the next deadline.
    active = false;
    emit timeout();
}

void Deadline::arm(std::int64_t at)
{
    if (timerFd < 0)
        return;
    itimerspec expiry{};
    if (at >= 0) {
        const std::int64_t when = at > 0 ? at : 1; // zero would disarm; time zero is long past anyway
        expiry.it_value.tv_sec = when / 1'000'000'000;
        expiry.it_value.tv_nsec = when % 1'000'000'000;
    }
    timerfd_settime(timerFd, TFD_TIMER_ABSTIME, &expiry, nullptr);
}

} // namespace toolkit
