// SPDX-License-Identifier: GPL-3.0-or-later
#include "presentationclock.h"

#include "monotonicclock.h"
#include "presentationbackend.h"

#include <QGuiApplication>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>
#include <ctime>

namespace timing {

namespace {
constexpr std::int64_t Ms = 1'000'000;
// A report that has not come this long after its paint will not come (a window hidden or
// minimised on the way): the paint stands.
constexpr std::int64_t GiveUpNs = 1000 * Ms;
// Frames asked for in a row when the frame clock is first there, to measure it.
constexpr int CalibrationFrames = 16;
// A frame clock off its reported period by more than this share is not counted in.
constexpr std::int64_t Tolerance = 20; // 1/20 = 5 %
// The longest frame counted in (15 frames a second).
constexpr std::int64_t MaxFrameNs = 67 * Ms;
// Frames between two shown ones that make a pause of the frame clock.
constexpr std::int64_t PauseFrames = 4;
// A frame outstanding this long is taken for lost (its surface went away).
constexpr std::int64_t FrameLostNs = 500 * Ms;

std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}
} // namespace

QString OnsetSourceText(OnsetSource source)
{
    switch (source) {
    case OnsetSource::Screen:
        return QStringLiteral("screen");
    case OnsetSource::Vblank:
        return QStringLiteral("vblank");
    case OnsetSource::Paint:
        break;
    }
    return QStringLiteral("paint");
}

std::int64_t ToMonotonicNs(std::int64_t timeNs, int clock)
{
    if (clock == CLOCK_MONOTONIC)
        return timeNs;
    const auto read = [](clockid_t id) {
        timespec now{};
        clock_gettime(id, &now);
        return std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
    };
    // The other clock read between two readings of the monotonic one: their offset now.
    const std::int64_t before = read(CLOCK_MONOTONIC);
    const std::int64_t other = read(clockid_t(clock));
    const std::int64_t after = read(CLOCK_MONOTONIC);
    return timeNs - other + before + (after - before) / 2;
}

PresentationClock::PresentationClock(QObject *parent) : FrameClock(parent), lateTimer(new QTimer(this))
{
    lateTimer->setSingleShot(true);
    connect(lateTimer, &QTimer::timeout, this, &PresentationClock::giveUpLate);
}

PresentationClock::~PresentationClock() = default;

void PresentationClock::choose(QWindow *shown)
{
    window = shown;
    if (chosen || !shown)
        return;
    chosen = true;
    const QString platform = QGuiApplication::platformName();
    if (platform.startsWith(QLatin1String("wayland")))
        backend = MakeWaylandPresentation(*this);
    else if (platform == QLatin1String("xcb"))
        backend = MakeX11Present(*this, shown);
}

void PresentationClock::beforePaint(QWidget *widget, std::uint64_t serial)
{
    QWindow *shown = widget ? widget->window()->windowHandle() : nullptr;
    choose(shown);
    Pending entry{serial};
    bool frameAsked = false;
    entry.reported = backend && shown && shown->isExposed() && backend->beforePaint(shown, serial, frameAsked);
    pending.push_back(entry);
    if (frameAsked) {
        frameOutstanding = true;
        frameAskedNs = MonotonicNs();
        chained = inFrame;
    }
}

void PresentationClock::afterPaint(std::uint64_t serial, std::int64_t paintNs)
{
    const auto it = std::find_if(pending.begin(), pending.end(),
                                 [serial](const Pending &p) { return p.serial == serial && p.paintNs < 0; });
    if (it == pending.end())
        return;
    it->paintNs = paintNs;
    it->givenUpNs = paintNs + GiveUpNs;
    if (!it->reported) {
        // Reported from the event loop, as every other onset is.
        const Pending done = *it;
        pending.erase(it);
        QMetaObject::invokeMethod(this, [this, done] { emitPaint(done); }, Qt::QueuedConnection);
        return;
    }
    backend->afterPaint(window, serial);
    if (!lateTimer->isActive())
        lateTimer->start(int(GiveUpNs / Ms));
    calibrate();
}

void PresentationClock::emitPaint(const Pending &entry)
{
    emit presented(entry.serial, FrameOnset{entry.paintNs, OnsetSource::Paint});
}

void PresentationClock::onset(std::uint64_t serial, const FrameOnset &reported)
{
    const auto it =
        std::find_if(pending.begin(), pending.end(), [serial](const Pending &p) { return p.serial == serial; });
    if (it == pending.end())
        return; // given up on already
    // Reports come in the order of the paints: one missing before this one will not come.
    std::deque<Pending> lost(pending.begin(), it);
    const Pending entry = *it;
    pending.erase(pending.begin(), it + 1);
    for (const Pending &p : lost)
        emitPaint(p);
    if (reported.refreshNs > 0)
        feedbackRefreshNs = reported.refreshNs;
    if (reported.source != OnsetSource::Paint)
        vblank(reported.onsetNs);
    FrameOnset onset = reported;
    if (entry.paintNs < 0) // cannot happen after a synchronous paint; never report a time unknown
        onset.onsetNs = MonotonicNs();
    emit presented(serial, onset);
}

void PresentationClock::discarded(std::uint64_t serial)
{
    const auto it =
        std::find_if(pending.begin(), pending.end(), [serial](const Pending &p) { return p.serial == serial; });
    if (it == pending.end())
        return;
    std::deque<Pending> done(pending.begin(), it + 1);
    pending.erase(pending.begin(), it + 1);
    for (const Pending &p : done)
        emitPaint(p);
}

void PresentationClock::giveUpLate()
{
    const std::int64_t now = MonotonicNs();
    while (!pending.empty() && pending.front().paintNs >= 0 && pending.front().givenUpNs <= now) {
        const Pending entry = pending.front();
        pending.pop_front();
        emitPaint(entry);
    }
    if (!pending.empty()) {
        const std::int64_t wait = pending.front().paintNs < 0 ? GiveUpNs : pending.front().givenUpNs - now;
        lateTimer->start(int(std::max<std::int64_t>(wait / Ms, 1)));
    }
}

void PresentationClock::calibrate()
{
    if (measuredNs > 0 || calibrationFrames > 0 || !backend || !window || !window->isExposed())
        return;
    calibrationFrames = CalibrationFrames;
    requestFrame();
}

void PresentationClock::requestFrame()
{
    if (!backend || !window)
        return;
    const std::int64_t now = MonotonicNs();
    if (frameOutstanding && now - frameAskedNs < FrameLostNs)
        return;
    frameOutstanding = window->isExposed() && backend->requestFrame(window);
    frameAskedNs = now;
    chained = frameOutstanding && inFrame;
}

void PresentationClock::sample(std::int64_t span, bool oneFrame)
{
    // Only short spans tell the rate: 25 ms frames are 1.5 frames of 16.7 ms, but 250 ms are 15.
    // A span of one frame for sure needs no reported period to count in.
    const std::int64_t reported = reportedPeriodNs();
    if (span <= 0 || (oneFrame ? span > MaxFrameNs : reported <= 0 || span * 2 >= 5 * reported))
        return;
    const std::int64_t frames = oneFrame ? 1 : std::max<std::int64_t>(1, (span + reported / 2) / reported);
    samples[sampleCount % SampleSize] = span / frames;
    ++sampleCount;
    if (sampleCount >= 5) {
        const int n = std::min<int>(sampleCount, SampleSize);
        std::array<std::int64_t, SampleSize> sorted{};
        std::copy(samples, samples + n, sorted.begin());
        std::nth_element(sorted.begin(), sorted.begin() + n / 2, sorted.begin() + n);
        measuredNs = sorted[n / 2];
    }
}

void PresentationClock::vblank(std::int64_t vblankNs)
{
    // Two frames shown are a whole number of the reported periods apart, where that is the truth.
    const std::int64_t reported = reportedPeriodNs();
    const std::int64_t span = vblankNs - anchorNs;
    if (anchorReported && reported > 0 && span > 0 && span < 64 * reported) {
        const std::int64_t frames = std::max<std::int64_t>(1, (span + reported / 2) / reported);
        if (frames >= PauseFrames) {
            const std::int64_t off = std::abs(span - frames * reported);
            if (off * 10 < reported)
                ++pausesOnGrid;
            else
                pauseOffGrid = true;
        }
        sample(span, false);
    }
    if (span > 0 || !anchorReported) {
        anchorNs = vblankNs;
        anchorReported = true;
    }
}

void PresentationClock::frameBegan(std::int64_t vblankNs)
{
    const std::int64_t now = MonotonicNs();
    // A frame asked for at the one before follows it: their arrivals are a frame apart.
    if (vblankNs < 0 && chained && lastArrivalNs > 0)
        sample(now - lastArrivalNs, true);
    frameOutstanding = false;
    chained = false;
    if (vblankNs < 0)
        lastArrivalNs = now;
    if (vblankNs >= 0)
        vblank(vblankNs);
    else if (!anchorReported)
        anchorNs = now;
    const QScopedValueRollback<bool> delivering(inFrame, true);
    if (calibrationFrames > 0 && --calibrationFrames > 0)
        requestFrame();
    emit frame();
}

bool PresentationClock::keepsPhaseWhenIdle() const
{
    return backend && (backend->framesRunOn() || (pausesOnGrid >= 2 && !pauseOffGrid));
}

std::int64_t PresentationClock::reportedPeriodNs() const
{
    if (!backend)
        return 0;
    const std::int64_t own = backend->reportedPeriodNs();
    return own > 0 ? own : feedbackRefreshNs;
}

std::int64_t PresentationClock::framePeriodNs() const
{
    if (!backend || measuredNs <= 0)
        return 0;
    const std::int64_t reported = reportedPeriodNs();
    if (reported <= 0)
        return measuredNs;
    if (std::abs(measuredNs - reported) * Tolerance > reported)
        return 0; // the frames do not come at the rate reported: not a clock to count in
    return reported;
}

std::int64_t PresentationClock::landingNs(std::int64_t commitNs) const
{
    const std::int64_t period = framePeriodNs() > 0 ? framePeriodNs() : std::max(measuredNs, reportedPeriodNs());
    if (!backend || period <= 0 || anchorNs <= 0)
        return commitNs;
    // The latest frame known: a frame's arrival follows it closely, and keeps the phase of a
    // compositor whose reported times are those of its rendering (a headless one).
    const std::int64_t origin = std::max(anchorNs, lastArrivalNs);
    const std::int64_t earliest = commitNs + backend->commitMarginNs();
    return origin - floorDiv(origin - earliest, period) * period;
}

OnsetSource PresentationClock::source() const
{
    return backend ? backend->source() : OnsetSource::Paint;
}

QString PresentationClock::describe() const
{
    const std::int64_t period = framePeriodNs() > 0 ? framePeriodNs() : reportedPeriodNs();
    const QString rate = period > 0 ? QString::number(1e9 / double(period), 'f', 1) : QString();
    switch (source()) {
    case OnsetSource::Screen:
        return rate.isEmpty() ? tr("reported by the compositor")
                              : tr("reported by the compositor, %1 frames a second").arg(rate);
    case OnsetSource::Vblank:
        return rate.isEmpty() ? tr("the X server's vblank after the paint")
                              : tr("the X server's vblank after the paint, %1 frames a second").arg(rate);
    case OnsetSource::Paint:
        break;
    }
    return tr("the end of the paint (no frame times on this desktop)");
}

} // namespace timing
