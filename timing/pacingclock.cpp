// SPDX-License-Identifier: GPL-3.0-or-later
#include "pacingclock.h"

#include "frameclock.h"
#include "monotonicalarm.h"
#include "monotonicclock.h"

#include <QScopedValueRollback>
#include <algorithm>

namespace timing {

namespace {
constexpr std::int64_t Ms = 1'000'000;
// The ticks remembered for the reports of their cards.
constexpr std::size_t Remembered = 8;
// Frames kept coming before the round's first card.
constexpr int WarmFrames = 3;
// Frame events asked for from this many frames before the one that carries a card.
constexpr int AskAheadFrames = 1;
} // namespace

PacingClock::PacingClock(QObject *parent) : QObject(parent), alarm(new MonotonicAlarm(this))
{
    connect(alarm, &MonotonicAlarm::rang, this, &PacingClock::wake);
}

PacingClock::~PacingClock() = default;

void PacingClock::requestInterval(int ms, int multiple)
{
    if (ms == intervalMs)
        return;
    intervalMs = ms;
    intervalMultiple = std::max(1, multiple);
    if (active && !waitingForFrames)
        startPeriodAt(inTick ? tickNs : MonotonicNs());
}

void PacingClock::setEnabled(bool enabled)
{
    if (enabled == active)
        return;
    active = enabled;
    waitingForFrames = false;
    delivered.clear();
    if (!enabled) {
        if (frames && driven)
            frames->requestFrameFrom(-1);
        periodNs = 0;
        arm(-1);
        return;
    }
    if (frames && frames->measuring()) {
        waitingForFrames = true;
        arm(-1);
        return;
    }
    begin();
}

void PacingClock::begin()
{
    waitingForFrames = false;
    periodNs = frames ? frames->framePeriodNs() : 0;
    measuredPeriodNs = periodNs;
    driven = periodNs > 0 && !frames->keepsPhase();
    lead = periodNs / 2;
    latency = periodNs;
    anchored = false;
    framesSinceBegin = 0;
    const std::int64_t now = MonotonicNs();
    startPeriodAt(now);
    if (driven) {
        // The first card comes in a frame after the warm ones, which tells how long the compositor
        // takes from a frame to the screen; the tick's own alarm is for frames that stop coming.
        deadlineNs = std::max(deadlineNs, now + (WarmFrames + 1) * periodNs);
        schedule();
        frames->requestFrame();
    }
}

void PacingClock::onFrame(std::int64_t frameNs)
{
    if (!active || waitingForFrames || !driven)
        return;
    // A paint now reaches the next frame: the one due, or one after it. The round's first card
    // waits for a few frames in a row: the first ones after a pause come off their later phase.
    const std::int64_t now = MonotonicNs();
    ++framesSinceBegin;
    const bool warm = anchored || !delivered.empty() || framesSinceBegin > WarmFrames;
    if (warm && frameNs + latency >= deadlineNs - periodNs / 2) {
        // The round's first card is due on the frame it reaches, where its report anchors the grid
        // (and where none comes).
        if (!anchored && delivered.empty())
            deadlineNs = std::max(deadlineNs, frameNs + latency);
        deliver(now, frameNs);
    }
    // Nothing more where the card's paint asked for it. Once the round's first card is on its way,
    // the frames until a little before the next card's come without events.
    if (anchored || !delivered.empty())
        frames->requestFrameFrom(deadlineNs - periodNs / 2 - latency - AskAheadFrames * periodNs);
    else
        frames->requestFrame();
}

void PacingClock::lockToFrames(FrameClock *clock)
{
    if (frames)
        disconnect(frames, nullptr, this, nullptr);
    frames = qEnvironmentVariableIntValue("ZELTO_PACE_ON_DEADLINES") ? nullptr : clock;
    if (frames)
        connect(frames, &FrameClock::measured, this, [this] {
            if (active && waitingForFrames)
                begin();
        });
    if (frames)
        connect(frames, &FrameClock::frame, this, &PacingClock::onFrame);
}

std::int64_t PacingClock::framesOf(int ms, int multiple) const
{
    if (periodNs <= 0)
        return 0;
    multiple = std::max(1, multiple);
    const std::int64_t base = std::int64_t(ms) * Ms / multiple;
    return multiple * std::max<std::int64_t>(1, (base + periodNs / 2) / periodNs);
}

std::int64_t PacingClock::stepNs() const
{
    return periodNs > 0 ? framesOf(intervalMs, intervalMultiple) * periodNs : intervalNs();
}

void PacingClock::startPeriodAt(std::int64_t startNs)
{
    deadlineNs = startNs + stepNs();
    schedule();
}

void PacingClock::schedule()
{
    arm(wakeNs());
}

void PacingClock::wake()
{
    if (!active || waitingForFrames)
        return;
    const std::int64_t now = MonotonicNs();
    if (now < wakeNs()) { // woken early: wait on
        arm(wakeNs());
        return;
    }
    deliver(now);
    if (driven && frames)
        frames->requestFrame(); // the frames come again, if they can
}

void PacingClock::deliver(std::int64_t now, std::int64_t frameNs)
{
    tickNs = deadlineNs;
    delivered.push_back({tickNs, now, now - wakeNs() < Ms, frameNs});
    if (delivered.size() > Remembered)
        delivered.pop_front();
    deadlineNs += stepNs();
    if (now >= deadlineNs) { // later than a whole interval: no burst, start afresh
        deadlineNs = now + stepNs();
        anchored = false; // the grid is lost: the next card anchors it anew
    }
    schedule();
    const QScopedValueRollback<bool> delivering(inTick, true);
    emit timeout();
}

bool PacingClock::cardPresented(std::int64_t dueNs, std::int64_t onsetNs)
{
    if (!active || periodNs <= 0)
        return false;
    const auto it =
        std::find_if(delivered.begin(), delivered.end(), [dueNs](const Delivered &d) { return d.dueNs == dueNs; });
    if (it == delivered.end())
        return false;
    const Delivered tick = *it;
    delivered.erase(delivered.begin(), it + 1);
    if (!anchored) {
        // The grid moves to where the card was seen; the ticks already under way with it.
        anchored = true;
        anchorNs = onsetNs;
        const std::int64_t shift = onsetNs - dueNs;
        deadlineNs += shift;
        for (Delivered &d : delivered)
            d.dueNs += shift;
        // A first guess of the lead: how long this compositor took to show a card.
        lead = std::clamp(onsetNs - tick.deliveredNs, periodNs / 4, 4 * periodNs);
        if (driven && tick.frameNs > 0)
            latency = std::clamp(onsetNs - tick.frameNs, periodNs / 2, 3 * periodNs);
        lastCardOff = false;
        tooEarlyLead = 0;
        tooLateLead = 0;
        schedule();
        return true;
    }
    const std::int64_t error = onsetNs - dueNs;
    // The period as the cards since the anchor tell it, a frame counted in more of them than the
    // frames measured before the round: the grid stays anchored, its frames keep the screen's time.
    const std::int64_t count = (dueNs - anchorNs + periodNs / 2) / periodNs;
    if (count > 0 && std::abs(error) < periodNs / 2) {
        const std::int64_t refined = (onsetNs - anchorNs + count / 2) / count;
        if (std::abs(refined - measuredPeriodNs) * 100 < measuredPeriodNs) { // within 1 % of the measured
            const std::int64_t next = (deadlineNs - anchorNs + periodNs / 2) / periodNs;
            periodNs = refined;
            deadlineNs = anchorNs + next * periodNs;
            schedule();
        }
    }
    if (driven) {
        // From a frame event to the card of a paint in it on screen: about a frame, more where the
        // compositor takes longer (Weston's headless back end: one and a half). A card half a frame
        // or more off its due time tells of a frame the compositor let pass, not of its latency,
        // unless the card after it is off as well.
        const bool off = std::abs(error) >= periodNs / 2;
        if (tick.frameNs > 0 && (!off || lastCardOff))
            latency = std::clamp((latency + onsetNs - tick.frameNs) / 2, periodNs / 2, 3 * periodNs);
        lastCardOff = off;
        return false;
    }
    if (!tick.onTime)
        return false; // a stalled tick tells nothing of the lead
    // A frame late: the lead was too short; a frame early: too long. Between the two bounds found,
    // the middle; a small error moves it by half.
    if (error >= periodNs / 2)
        tooLateLead = std::max(tooLateLead, lead);
    else if (error <= -periodNs / 2)
        tooEarlyLead = tooEarlyLead > 0 ? std::min(tooEarlyLead, lead) : lead;
    if (std::abs(error) >= periodNs / 2 && tooLateLead > 0 && tooEarlyLead > tooLateLead)
        lead = (tooLateLead + tooEarlyLead) / 2;
    else
        lead += error / 2;
    lead = std::clamp(lead, Ms / 4, 4 * periodNs);
    schedule();
    return false;
}

void PacingClock::arm(std::int64_t atNs)
{
    alarm->arm(atNs);
}

} // namespace timing
