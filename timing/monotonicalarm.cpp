// SPDX-License-Identifier: GPL-3.0-or-later
#include "monotonicalarm.h"

#include <QSocketNotifier>
#include <sys/timerfd.h>
#include <unistd.h>

namespace timing {

MonotonicAlarm::MonotonicAlarm(QObject *parent) : QObject(parent)
{
    timerFd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    // Without a descriptor there is no notifier and arm() returns at once, so rang() never comes.
    if (timerFd < 0)
        return;
    notifier = new QSocketNotifier(timerFd, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        std::uint64_t expirations = 0;
        // Reading empties the expiry count; left unread, the descriptor stays readable and the
        // notifier fires again and again.
        [[maybe_unused]] const ssize_t got = ::read(timerFd, &expirations, sizeof expirations);
        emit rang();
    });
}

MonotonicAlarm::~MonotonicAlarm()
{
    // Deleted here, as the base destructor would delete this child only after its descriptor was
    // closed.
    delete notifier;
    if (timerFd >= 0)
        ::close(timerFd);
}

void MonotonicAlarm::arm(std::int64_t atNs)
{
    if (timerFd < 0)
        return;
    // Left all zero for a negative time, which disarms the timer.
    itimerspec expiry{};
    if (atNs >= 0) {
        const std::int64_t when = atNs > 0 ? atNs : 1; // zero would disarm; time zero is long past anyway
        // For example, 2'500'000'000 becomes 2 s and 500'000'000 ns.
        expiry.it_value.tv_sec = when / 1'000'000'000;
        expiry.it_value.tv_nsec = when % 1'000'000'000;
    }
    timerfd_settime(timerFd, TFD_TIMER_ABSTIME, &expiry, nullptr);
}

} // namespace timing
