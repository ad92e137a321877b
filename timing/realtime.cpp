// SPDX-License-Identifier: GPL-3.0-or-later
#include "realtime.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <algorithm>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace timing {

namespace {
// Low enough to leave the system's own real-time work (audio, input) before us.
constexpr int WantedPriority = 5;

bool allowedToAsk = true;

bool setScheduler(int policy, int priority)
{
    sched_param param{};
    param.sched_priority = priority;
    return pthread_setschedparam(pthread_self(), policy, &param) == 0;
}

bool askRealtimeKit(int priority)
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return false;
    // RealtimeKit grants a thread only under a bound on its CPU time per run.
    rlimit rttime{};
    if (getrlimit(RLIMIT_RTTIME, &rttime) == 0 && rttime.rlim_max == RLIM_INFINITY) {
        rttime.rlim_cur = 200'000; // microseconds
        setrlimit(RLIMIT_RTTIME, &rttime);
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.RealtimeKit1"), QStringLiteral("/org/freedesktop/RealtimeKit1"),
        QStringLiteral("org.freedesktop.RealtimeKit1"), QStringLiteral("MakeThreadRealtime"));
    call << static_cast<quint64>(syscall(SYS_gettid)) << quint32(priority);
    // Asked when a round starts, which must not wait for the service: the answer comes when it
    // comes, and a refusal changes nothing.
    return bus.send(call);
}
} // namespace

bool UseRealtimePriority(bool on)
{
    int policy = SCHED_OTHER;
    sched_param current{};
    pthread_getschedparam(pthread_self(), &policy, &current);
    const bool isRealtime = policy == SCHED_FIFO || policy == SCHED_RR;
    if (!on) {
        if (isRealtime)
            setScheduler(SCHED_OTHER, 0);
        return false;
    }
    if (isRealtime)
        return true;
    if (!allowedToAsk)
        return false;
    rlimit limit{};
    const int allowed = getrlimit(RLIMIT_RTPRIO, &limit) == 0 ? int(std::min<rlim_t>(limit.rlim_cur, 99)) : 0;
    // With the right to raise priority (CAP_SYS_NICE) the limit does not apply; try the wanted one.
    if (setScheduler(SCHED_FIFO, allowed > 0 ? std::min(allowed, WantedPriority) : WantedPriority))
        return true;
    return askRealtimeKit(WantedPriority);
}

void AllowRealtimePriority(bool allowed)
{
    allowedToAsk = allowed;
}

} // namespace timing
