// SPDX-License-Identifier: GPL-3.0-or-later
#include "pacingclock.h"

#include "frameclock.h"
#include "monotonicalarm.h"
#include "monotonicclock.h"

#include <QScopedValueRollback>

namespace timing {

namespace {
// Frames asked for before the one in which a tick is due: enough to catch one late frame event.
constexpr std::int64_t LeadFrames = 2;
} // namespace

PacingClock::PacingClock(QObject *parent) : QObject(parent), alarm(new MonotonicAlarm(this))
{
    connect(alarm, &MonotonicAlarm::rang, this, &PacingClock::wake);
}

PacingClock::~PacingClock() = default;

void PacingClock::requestInterval(int ms)
{
    if (ms == intervalMs)
        return;
    intervalMs = ms;
    if (active)
        startPeriodAt(inTick ? tickNs : MonotonicNs());
}

void PacingClock::setEnabled(bool enabled)
{
    if (enabled == active)
        return;
    active = enabled;
    watchingFrames = false;
    if (enabled)
        startPeriodAt(MonotonicNs());
    else
        arm(-1);
}

void PacingClock::lockToFrames(FrameClock *clock)
{
    if (frames)
        disconnect(frames, nullptr, this, nullptr);
    frames = qEnvironmentVariableIntValue("ZELTO_PACE_ON_DEADLINES") ? nullptr : clock;
    if (frames)
        connect(frames, &FrameClock::frame, this, &PacingClock::onFrame);
}

std::int64_t PacingClock::framePeriodNs() const
{
    return frames ? frames->framePeriodNs() : 0;
}

std::int64_t PacingClock::frameStepNs(std::int64_t periodNs) const
{
    const std::int64_t count = std::max<std::int64_t>(1, (intervalNs() + periodNs / 2) / periodNs);
    return count * periodNs;
}

std::int64_t PacingClock::fallbackNs(std::int64_t periodNs) const
{
    // Half a frame before the due time, so a paint there still makes that frame; never before a
    // frame could have answered.
    return std::max(deadlineNs - periodNs / 2, framesAskedNs + 2 * periodNs);
}

void PacingClock::startPeriodAt(std::int64_t startNs)
{
    deadlineNs = startNs + intervalNs();
    schedule();
}

std::int64_t PacingClock::watchFromNs(std::int64_t periodNs) const
{
    // A few frames early where the frames keep their times; else from the tick before, so that
    // the frames go on through the round.
    return frames->keepsPhaseWhenIdle() ? deadlineNs - (LeadFrames + 1) * periodNs - periodNs / 2 : 0;
}

void PacingClock::schedule()
{
    watchingFrames = false;
    const std::int64_t period = framePeriodNs();
    if (period <= 0) {
        arm(deadlineNs);
        return;
    }
    const std::int64_t now = MonotonicNs();
    if (now >= watchFromNs(period))
        watchFrames(now, period);
    else
        arm(watchFromNs(period));
}

void PacingClock::watchFrames(std::int64_t now, std::int64_t periodNs)
{
    watchingFrames = true;
    framesAskedNs = now;
    frames->requestFrame();
    arm(fallbackNs(periodNs));
}

void PacingClock::wake()
{
    if (!active)
        return;
    const std::int64_t now = MonotonicNs();
    if (const std::int64_t period = framePeriodNs(); period > 0) {
        if (!watchingFrames) {
            if (now < watchFromNs(period))
                arm(watchFromNs(period));
            else
                watchFrames(now, period);
            return;
        }
        if (now < fallbackNs(period)) {
            arm(fallbackNs(period));
            return;
        }
        // No frame in time: the deadline paces this tick.
        deliver(deadlineNs, now, frameStepNs(period));
        return;
    }
    watchingFrames = false;
    if (now < deadlineNs) { // woken early: wait on
        arm(deadlineNs);
        return;
    }
    deliver(deadlineNs, now, intervalNs());
}

void PacingClock::onFrame()
{
    if (!active || !watchingFrames)
        return;
    const std::int64_t period = framePeriodNs();
    if (period <= 0) { // the frame clock is no longer one to count in
        schedule();
        return;
    }
    // The frame a paint now reaches: the one nearest the due time, or the first one after it.
    const std::int64_t now = MonotonicNs();
    const std::int64_t landing = frames->landingNs(now);
    if (landing < deadlineNs - period / 2) {
        frames->requestFrame();
        return;
    }
    deliver(landing, now, frameStepNs(period));
}

void PacingClock::deliver(std::int64_t dueNs, std::int64_t now, std::int64_t stepNs)
{
    tickNs = dueNs;
    deadlineNs = dueNs + stepNs;
    if (now >= deadlineNs) // later than a whole interval: no burst, start afresh
        deadlineNs = now + intervalNs();
    schedule();
    const QScopedValueRollback<bool> delivering(inTick, true);
    emit timeout();
}

void PacingClock::arm(std::int64_t deadline)
{
    alarm->arm(deadline);
}

} // namespace timing
