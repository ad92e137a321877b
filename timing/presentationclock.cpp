// SPDX-License-Identifier: GPL-3.0-or-later
#include "presentationclock.h"

#include "monotonicalarm.h"
#include "monotonicclock.h"
#include "presentationbackend.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <ctime>
#include <functional>
#include <utility>

namespace timing {

namespace {
constexpr std::int64_t Ms = 1'000'000;
// A report that has not come this long after its paint will not come (a window hidden or
// minimised on the way, a compositor that presents nothing for it): the card was not seen.
constexpr std::int64_t GiveUpNs = 500 * Ms;
// The longest frame counted in (15 frames a second).
constexpr std::int64_t MaxFrameNs = 67 * Ms;
// A frame asked for that has not come this long after is not coming (the window was hidden).
constexpr int FrameLostMs = 250;
// Frames that disagree with the stated rate by more than 1/50, or vary by more than a millisecond.
constexpr std::int64_t RateTolerance = 50;
constexpr std::int64_t IrregularSdNs = Ms;
// How long after a window is exposed its frames are measured.
constexpr int SettleMs = 200;
// The longest run of frames kept without an event: the compositor's frames drift off any one
// period by tenths of a millisecond a frame (Weston's headless ones), and kept commits that creep
// up on its repaint put two commits in one frame and none in the next.
constexpr std::int64_t MaxKeptNs = 250 * Ms;

// Hands the events of every object to `seen` while installed on the application.
class EventWatch : public QObject {
public:
    EventWatch(QObject *parent, std::function<void(QObject *, QEvent *)> seen) : QObject(parent), seen(std::move(seen))
    {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        seen(watched, event);
        return false;
    }

private:
    std::function<void(QObject *, QEvent *)> seen;
};
} // namespace

QString OnsetSourceText(OnsetSource source)
{
    switch (source) {
    case OnsetSource::Screen:
        return QStringLiteral("screen");
    case OnsetSource::Vblank:
        return QStringLiteral("vblank");
    case OnsetSource::NotShown:
        return QStringLiteral("not shown");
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

PresentationClock::PresentationClock(QObject *parent)
    : FrameClock(parent), lateTimer(new QTimer(this)), frameTimer(new QTimer(this)), keeper(new MonotonicAlarm(this)),
      commitWatch(new EventWatch(this, [this](QObject *watched, QEvent *event) {
          // What Qt commits the window after: a paint of one of its widgets (repaint() paints and
          // commits at once), a frame's update, an expose, a new size.
          const QEvent::Type type = event->type();
          const bool before = (type == QEvent::Paint && watched->isWidgetType() &&
                               static_cast<QWidget *>(watched)->window()->windowHandle() == window) ||
                              (watched == window &&
                               (type == QEvent::UpdateRequest || type == QEvent::Expose || type == QEvent::Resize));
          if (!before)
              return;
          watchCommits(false);
          if (backend && window)
              backend->beforeCommit(window);
      }))
{
    connect(keeper, &MonotonicAlarm::rang, this, &PresentationClock::keepFrame);
    lateTimer->setSingleShot(true);
    connect(lateTimer, &QTimer::timeout, this, &PresentationClock::giveUpLate);
    frameTimer->setSingleShot(true);
    connect(frameTimer, &QTimer::timeout, this, &PresentationClock::frameLost);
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

void PresentationClock::watch(QWidget *widget)
{
    if (!widget || !widget->windowHandle())
        return;
    QWindow *handle = widget->windowHandle();
    if (watchedWidget != widget || window != handle) {
        if (window)
            window->removeEventFilter(this);
        everExposed = false;
        watchedWidget = widget;
        choose(handle);
        handle->installEventFilter(this);
    }
    if (handle->isExposed())
        everExposed = true;
    if (handle->isExposed() && measure.periodNs <= 0 && !settling) {
        settling = true;
        QTimer::singleShot(SettleMs, this, [this, handle] { settled(handle); });
    }
}

void PresentationClock::settled(QWindow *exposed)
{
    settling = false;
    if (exposed == window && window && window->isExposed() && measure.periodNs <= 0)
        measureFrames(SyncFrames);
    if (measuringLeft <= 0)
        emit measured(); // none could start: a round waiting for it goes on without
}

bool PresentationClock::eventFilter(QObject *watched, QEvent *event)
{
    // The window's frames measured when it is first exposed, and anew on a new surface.
    if (watched == window && event->type() == QEvent::Expose) {
        if (window->isExposed())
            everExposed = true;
        QWindow *shown = window;
        // A moment after it is exposed: the compositor is still busy mapping it.
        if (window->isExposed() && measure.periodNs <= 0 && !settling) {
            settling = true;
            QTimer::singleShot(SettleMs, this, [this, shown] { settled(shown); });
        }
    }
    return false;
}

bool PresentationClock::windowVisible() const
{
    // A window not exposed yet since it was shown is on its way to the screen; one that was and is
    // no longer was hidden.
    return window && (window->isExposed() || !everExposed) && !(window->windowStates() & Qt::WindowMinimized) &&
           !(backend && backend->obscured());
}

void PresentationClock::beforePaint(QWidget *widget, std::uint64_t serial)
{
    QWindow *shown = widget ? widget->window()->windowHandle() : nullptr;
    choose(shown);
    Pending entry{serial};
    // A window never shown (a test's, a tool's) paints in memory only: its paints count.
    entry.notShown = shown && (!widget->isVisible() || !windowVisible());
    bool frameAsked = false;
    entry.reported = !entry.notShown && backend && backend->beforePaint(shown, serial, frameAsked);
    if (shown && backend && !entry.reported)
        entry.notShown = true; // no surface to show it on
    pending.push_back(entry);
    if (frameAsked) {
        frameOutstanding = true;
        chained = inFrame;
        frameTimer->start(FrameLostMs);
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
        QMetaObject::invokeMethod(this, [this, done] { emitUnreported(done); }, Qt::QueuedConnection);
        return;
    }
    if (backend->afterPaint(window, serial))
        watchCommits(true);
    if (!lateTimer->isActive())
        lateTimer->start(int(GiveUpNs / Ms));
    if (measure.periodNs <= 0) // a window not watched: measured from its first card on
        measureFrames(SyncFrames);
}

void PresentationClock::notPainted(std::uint64_t serial)
{
    const auto it = std::find_if(pending.begin(), pending.end(),
                                 [serial](const Pending &p) { return p.serial == serial && p.paintNs < 0; });
    if (it != pending.end())
        pending.erase(it);
    QMetaObject::invokeMethod(
        this, [this, serial] { emit presented(serial, FrameOnset{-1, OnsetSource::NotShown}); }, Qt::QueuedConnection);
}

void PresentationClock::emitUnreported(const Pending &entry)
{
    if (entry.notShown)
        emit presented(entry.serial, FrameOnset{-1, OnsetSource::NotShown});
    else
        emit presented(entry.serial, FrameOnset{entry.paintNs, OnsetSource::Paint});
}

void PresentationClock::onset(std::uint64_t serial, const FrameOnset &reported)
{
    const auto it =
        std::find_if(pending.begin(), pending.end(), [serial](const Pending &p) { return p.serial == serial; });
    if (it == pending.end())
        return; // given up on already
    // Reports come in the order of the paints: a card before this one still without its own
    // report reached the screen with this commit, which replaced its own.
    std::deque<Pending> before(pending.begin(), it);
    pending.erase(pending.begin(), it + 1);
    if (reported.refreshNs > 0)
        feedbackRefreshNs = reported.refreshNs;
    for (const Pending &p : before)
        emit presented(p.serial, reported);
    emit presented(serial, reported);
}

void PresentationClock::discarded(std::uint64_t serial)
{
    const auto it =
        std::find_if(pending.begin(), pending.end(), [serial](const Pending &p) { return p.serial == serial; });
    if (it != pending.end())
        it->discarded = true; // the commit after it tells
}

void PresentationClock::replacedUntold(std::uint64_t serial)
{
    const auto it =
        std::find_if(pending.begin(), pending.end(), [serial](const Pending &p) { return p.serial == serial; });
    if (it == pending.end() || it->paintNs < 0)
        return;
    const Pending entry = *it;
    pending.erase(it);
    emit presented(entry.serial, FrameOnset{entry.paintNs, OnsetSource::Paint});
}

void PresentationClock::watchCommits(bool on)
{
    if (on)
        QCoreApplication::instance()->installEventFilter(commitWatch);
    else
        QCoreApplication::instance()->removeEventFilter(commitWatch);
}

void PresentationClock::followed(std::uint64_t serial, const FrameOnset *next)
{
    const auto it = std::find_if(pending.begin(), pending.end(),
                                 [serial](const Pending &p) { return p.serial == serial && p.discarded; });
    if (it == pending.end())
        return; // its own report came, or is still to come
    const Pending entry = *it;
    pending.erase(it);
    if (next)
        emit presented(entry.serial, *next);
    else // nothing after it reached the screen either
        emit presented(entry.serial, FrameOnset{-1, OnsetSource::NotShown});
}

void PresentationClock::giveUpLate()
{
    const std::int64_t now = MonotonicNs();
    while (!pending.empty() && pending.front().paintNs >= 0 && pending.front().givenUpNs <= now) {
        const Pending entry = pending.front();
        pending.pop_front();
        // A frame came after its paint (sway's headless output answers frames, never feedback):
        // it reached the screen, when is not told. None came: it was not shown.
        if (lastArrivalNs > entry.paintNs && !entry.discarded)
            emit presented(entry.serial, FrameOnset{entry.paintNs, OnsetSource::Paint});
        else
            emit presented(entry.serial, FrameOnset{-1, OnsetSource::NotShown});
    }
    if (!pending.empty()) {
        const std::int64_t wait = pending.front().paintNs < 0 ? GiveUpNs : pending.front().givenUpNs - now;
        lateTimer->start(int(std::max<std::int64_t>(wait / Ms, 1)));
    }
}

void PresentationClock::measureFrames(int frames)
{
    if (measuringLeft > 0 || !backend || !window || !window->isExposed())
        return;
    measuringLeft = frames;
    spans.clear();
    lastFrameNs = 0;
    chained = false;
    frameOutstanding = false;
    requestFrame();
    if (!frameOutstanding)
        finishMeasuring();
}

void PresentationClock::requestFrame()
{
    if (!backend || !window)
        return;
    if (frameOutstanding)
        return;
    framesFromNs = -1;
    keeper->arm(-1);
    frameOutstanding = windowVisible() && backend->requestFrame(window);
    chained = frameOutstanding && inFrame;
    if (frameOutstanding)
        frameTimer->start(FrameLostMs);
}

void PresentationClock::requestFrameFrom(std::int64_t fromNs)
{
    if (!backend || !window || frameOutstanding)
        return;
    if (fromNs < 0) {
        framesFromNs = -1;
        keptSinceFrame = false;
        keeper->arm(-1);
        return;
    }
    const std::int64_t period = keptPeriodNs;
    if (period <= 0 || lastFrameNs <= 0 || fromNs <= MonotonicNs() + period) {
        requestFrame();
        return;
    }
    // A commit now, then one a frame a little after each later frame event would have come: at
    // the moment a frame event's own commit goes out, which every compositor takes into its next
    // frame. (Half a frame later could meet the moment a compositor starts drawing, and leave one
    // frame without a commit and the next with two.)
    framesFromNs = fromNs;
    keptSinceFrame = windowVisible() && backend->keepFrame(window);
    armKeeper(lastFrameNs + period + period / 16);
}

void PresentationClock::armKeeper(std::int64_t slotNs)
{
    // Woken late (or asked late): the next slot of the same phase.
    const std::int64_t period = keptPeriodNs;
    const std::int64_t now = MonotonicNs();
    keepNs = slotNs > now ? slotNs : slotNs + ((now - slotNs) / period + 1) * period;
    keeper->arm(keepNs);
}

void PresentationClock::keepFrame()
{
    if (frameOutstanding) // a paint asked for one since
        framesFromNs = -1;
    if (framesFromNs < 0)
        return;
    const std::int64_t period = keptPeriodNs;
    // The frame this commit makes is the one wanted, or the run has gone on long enough: its event
    // tells the compositor's phase anew, and the pacer asks for the frames after it again.
    if (keepNs + period / 2 >= framesFromNs || keepNs + period - lastFrameNs > MaxKeptNs) {
        requestFrame();
        return;
    }
    const bool kept = windowVisible() && backend->keepFrame(window);
    keptSinceFrame = keptSinceFrame && kept;
    armKeeper(keepNs + period);
}

void PresentationClock::frameLost()
{
    frameOutstanding = false;
    if (measuringLeft > 0)
        finishMeasuring();
}

void PresentationClock::frameBegan(std::int64_t vblankNs)
{
    lastArrivalNs = MonotonicNs();
    if (!frameOutstanding)
        return; // not asked for by this clock
    frameTimer->stop();
    // The vblank's time where the platform gives it, else the frame event's arrival: a frame asked
    // for while handling the one before follows it.
    const std::int64_t at = vblankNs >= 0 ? vblankNs : MonotonicNs();
    followPeriod(at);
    if (measuringLeft > 0 && chained && lastFrameNs > 0 && at > lastFrameNs && at - lastFrameNs <= MaxFrameNs)
        spans.push_back(at - lastFrameNs);
    lastFrameNs = at;
    frameOutstanding = false;
    chained = false;
    if (measuringLeft <= 0) {
        const QScopedValueRollback<bool> delivering(inFrame, true);
        emit frame(at);
        return;
    }
    const QScopedValueRollback<bool> delivering(inFrame, true);
    if (--measuringLeft > 0)
        requestFrame();
    if (measuringLeft <= 0 || !frameOutstanding)
        finishMeasuring();
}

void PresentationClock::followPeriod(std::int64_t frameNs)
{
    // After frames kept without events, where this one came against where the kept period put it:
    // half the difference spread over the frames between moves the period (an event's arrival is a
    // tenth of a millisecond or so off its frame), within 1 % of the measured.
    const bool kept = std::exchange(keptSinceFrame, false);
    const std::int64_t measured = measure.periodNs;
    if (!kept || measuringLeft > 0 || measured <= 0 || keptPeriodNs <= 0 || lastFrameNs <= 0 || frameNs <= lastFrameNs)
        return;
    const std::int64_t frames = (frameNs - lastFrameNs + keptPeriodNs / 2) / keptPeriodNs;
    const std::int64_t error = frameNs - lastFrameNs - frames * keptPeriodNs;
    if (frames < 2 || std::abs(error) * 4 >= keptPeriodNs)
        return; // one frame: its arrival tells too little; a quarter off: a frame held up
    keptPeriodNs =
        std::clamp(keptPeriodNs + error / (2 * frames), measured - measured / 100, measured + measured / 100);
}

void PresentationClock::finishMeasuring()
{
    measuringLeft = 0;
    // The frames' mean period, leaving out the spans of a frame missed (twice as long and more).
    if (spans.size() >= 5) {
        std::vector<std::int64_t> sorted = spans;
        std::nth_element(sorted.begin(), sorted.begin() + std::ptrdiff_t(sorted.size() / 2), sorted.end());
        const std::int64_t median = sorted[sorted.size() / 2];
        double sum = 0;
        double squares = 0;
        int n = 0;
        for (const std::int64_t span : spans)
            if (std::abs(span - median) * 10 < median) { // a frame missed or held up is no period
                sum += double(span);
                squares += double(span) * double(span);
                ++n;
            }
        if (n >= 5) {
            const double mean = sum / n;
            measure.periodNs = std::llround(mean);
            measure.sdNs = std::llround(std::sqrt(std::max(0.0, squares / n - mean * mean)));
            measure.frames = int(spans.size()) + 1;
            keptPeriodNs = measure.periodNs;
        }
    }
    spans.clear();
    emit measured();
}

std::int64_t PresentationClock::reportedPeriodNs() const
{
    if (!backend)
        return 0;
    const std::int64_t own = backend->reportedPeriodNs();
    return own > 0 ? own : feedbackRefreshNs;
}

bool PresentationClock::framesIrregular() const
{
    if (measure.periodNs <= 0)
        return false;
    const std::int64_t reported = reportedPeriodNs();
    return measure.sdNs > IrregularSdNs ||
           (reported > 0 && std::abs(measure.periodNs - reported) * RateTolerance > reported);
}

bool PresentationClock::keepsPhase() const
{
    return backend && backend->framesRunOn();
}

OnsetSource PresentationClock::source() const
{
    return backend ? backend->source() : OnsetSource::Paint;
}

QString PresentationClock::describe() const
{
    QString how;
    switch (source()) {
    case OnsetSource::Screen:
        how = tr("reported by the compositor");
        break;
    case OnsetSource::Vblank:
        how = tr("the X server's vblank after the paint");
        break;
    case OnsetSource::Paint:
    case OnsetSource::NotShown:
        return tr("the end of the paint (no frame times on this desktop)");
    }
    if (measure.periodNs <= 0)
        return how;
    //: %1 the onsets' source; %2 frames a second, %3 their SD in ms, %4 how many frames were measured.
    QString text = tr("%1, %2 Hz measured (SD %3 ms over %4 frames)")
                       .arg(how, QString::number(1e9 / double(measure.periodNs), 'f', 2),
                            QString::number(double(measure.sdNs) / 1e6, 'f', 2))
                       .arg(measure.frames);
    if (framesIrregular()) {
        const std::int64_t reported = reportedPeriodNs();
        //: %1 frames a second the platform states.
        text += u' ' + tr("- irregular frames (%1 Hz stated)")
                           .arg(reported > 0 ? QString::number(1e9 / double(reported), 'f', 2) : tr("none"));
    }
    return text;
}

} // namespace timing
