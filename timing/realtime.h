// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace timing {

// Asks for a low real-time priority (SCHED_FIFO) for the calling thread while `on`, and back to
// normal scheduling when not: directly where RLIMIT_RTPRIO or the process's rights allow it, else
// from the desktop's RealtimeKit service over D-Bus. Never required: a refusal changes nothing and
// is not reported. Returns whether the thread now runs with real-time priority, or the request to
// RealtimeKit went out (its answer is not awaited).
bool UseRealtimePriority(bool on);

// Whether UseRealtimePriority may ask at all (it may, unless this said no). Test programs that
// drive rounds in tight loops say no: at real-time priority such a loop starves everything else.
void AllowRealtimePriority(bool allowed);

} // namespace timing
