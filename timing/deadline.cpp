// SPDX-License-Identifier: GPL-3.0-or-later
#include "deadline.h"

#include "monotonicalarm.h"
#include "monotonicclock.h"

namespace timing {

Deadline::Deadline(QObject *parent) : QObject(parent), alarm(new MonotonicAlarm(this))
{
    connect(alarm, &MonotonicAlarm::rang, this, &Deadline::wake);
}

Deadline::~Deadline() = default;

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
    arm(-1);
}

void Deadline::wake()
{
    // A ring already on its way can still arrive after cancel(), so the flag decides, not the
    // alarm.
    if (!active)
        return;
    if (MonotonicNs() < deadlineNs) { // woken early: wait on
        arm(deadlineNs);
        return;
    }
    // Cleared before the signal, so that a slot calling setDeadline() leaves the new deadline
    // active instead of having it wiped on return.
    active = false;
    emit timeout();
}

void Deadline::arm(std::int64_t at)
{
    alarm->arm(at);
}

} // namespace timing
