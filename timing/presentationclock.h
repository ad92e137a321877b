// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frameclock.h"

#include <QPointer>
#include <QString>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

class QTimer;
class QWindow;
class QWidget;

namespace timing {

// How a card's onset is known: reported by the compositor, inferred from the X server's vblank,
// only the end of the paint, or not at all: the player could not see it.
enum class OnsetSource { Screen, Vblank, Paint, NotShown };
QString OnsetSourceText(OnsetSource source); // "screen", "vblank", "paint", "not shown"

// When the screen showed a frame, on the monotonic clock. `flags` are the compositor's
// (wp_presentation_feedback.kind: vsync 1, hardware clock 2, hardware completion 4, zero copy 8),
// `refreshNs` the frame period it gave (0 unknown), `sequence` its frame counter (0 unknown).
struct FrameOnset {
    std::int64_t onsetNs;
    OnsetSource source;
    std::uint32_t flags = 0;
    std::int64_t refreshNs = 0;
    std::uint64_t sequence = 0;
};

// The frames measured: their mean period and its standard deviation, over how many frames.
struct FrameMeasure {
    std::int64_t periodNs = 0; // 0: none measured
    std::int64_t sdNs = 0;
    int frames = 0;
};

class MonotonicAlarm;
class PresentationBackend;

// Says, for each frame that carries a new card, when the screen showed it and how that is known:
// - Wayland with wp_presentation: the compositor's presented time (source Screen), converted from
//   the clock it announces; a card whose frame was discarded (replaced by a later commit in the
//   same frame) counts from the next commit presented after it, or from its paint (Paint) where
//   that commit came unannounced;
// - X with the Present extension: the vblank after the paint (source Vblank);
// - anywhere else (offscreen, no such protocol): the paint time (source Paint);
// - a window minimised, unmapped, not exposed or (X) fully covered, or a frame the compositor never
//   presented: NotShown, with no onset.
// Also the frame clock a pacer can lock to: the frames of the window measured from the moment it
// is first exposed (a few dozen frames asked for in a row), and again at measure(). Everything runs
// on the GUI thread; presented() comes from the event loop.
class PresentationClock : public FrameClock {
    Q_OBJECT

public:
    explicit PresentationClock(QObject *parent = nullptr);
    ~PresentationClock() override;

    // The window whose frames are measured once it is exposed (the cards' window).
    void watch(QWidget *window);
    // Right before the synchronous repaint() of a new card in `window`, and right after it, with the
    // monotonic time the paint finished. Each serial gets exactly one presented().
    void beforePaint(QWidget *window, std::uint64_t serial);
    void afterPaint(std::uint64_t serial, std::int64_t paintNs);
    // A card that could not be painted at all (its window hidden): reported NotShown.
    void notPainted(std::uint64_t serial);

    // Which back end, and the frames measured, in a few words for the player.
    QString describe() const;
    // The best source this platform gives; Paint until a window was chosen.
    OnsetSource source() const;
    // Whether the window can be seen now, as far as the platform tells.
    bool windowVisible() const;

    std::int64_t framePeriodNs() const override { return measure.periodNs; }
    bool measuring() const override { return measuringLeft > 0 || settling; }
    void requestFrame() override;
    void requestFrameFrom(std::int64_t fromNs) override;
    bool keepsPhase() const override;
    // Asks for `frames` frames in a row to measure them; nothing while a measurement runs.
    void measureFrames(int frames);

    // The latest measurement of the frames, and the period the platform states (0 unknown).
    FrameMeasure frameMeasure() const { return measure; }
    std::int64_t measuredPeriodNs() const { return measure.periodNs; }
    std::int64_t reportedPeriodNs() const;
    // Frames that come irregularly (SD over 1 ms) or not at the rate stated (more than 2 % off).
    bool framesIrregular() const;

    // Frames asked for when a window is first exposed.
    static constexpr int SyncFrames = 60;

signals:
    void presented(std::uint64_t serial, timing::FrameOnset onset);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Pending {
        std::uint64_t serial;
        std::int64_t paintNs = -1; // -1 while painting
        std::int64_t givenUpNs = 0;
        bool reported = false;  // the back end reports this one
        bool notShown = false;  // the window could not be seen at the paint
        bool discarded = false; // its own frame was replaced: the next presented commit tells
    };
    friend class PresentationBackend;

    void choose(QWindow *window);
    void onset(std::uint64_t serial, const FrameOnset &reported);
    void discarded(std::uint64_t serial);
    void replacedUntold(std::uint64_t serial);
    void followed(std::uint64_t serial, const FrameOnset *next);
    void frameBegan(std::int64_t vblankNs);
    void emitUnreported(const Pending &pending);
    void giveUpLate();
    void finishMeasuring();
    void followPeriod(std::int64_t frameNs);
    void settled(QWindow *exposed);
    void frameLost();
    // Watches the events that come before a commit of the window that carries no card.
    void watchCommits(bool on);
    void keepFrame();
    // Arms the keeper for the first slot of `slotNs`'s phase that is still to come.
    void armKeeper(std::int64_t slotNs);

    std::unique_ptr<PresentationBackend> backend;
    bool chosen = false;
    QPointer<QWindow> window;
    QPointer<QWidget> watchedWidget;
    bool everExposed = false; // the window watched, since it was chosen
    std::deque<Pending> pending;
    QTimer *lateTimer;
    QTimer *frameTimer;                 // a frame asked for that never came
    MonotonicAlarm *keeper;             // the frames kept coming without events
    QObject *commitWatch;               // an application's event filter, while a card waits
    std::int64_t framesFromNs = -1;     // their event wanted from then on; -1 none kept
    std::int64_t keepNs = 0;            // the next commit that keeps one coming
    std::int64_t keptPeriodNs = 0;      // the kept frames' period, following the compositor's
    bool keptSinceFrame = false;        // frames were kept since the latest frame event
    std::int64_t feedbackRefreshNs = 0; // the refresh of the latest report
    bool frameOutstanding = false;
    bool chained = false; // the outstanding frame was asked for in the handling of the one before
    std::int64_t lastFrameNs = 0;
    std::int64_t lastArrivalNs = 0; // of the latest frame event
    bool inFrame = false;
    int measuringLeft = 0;
    bool settling = false;           // exposed a moment ago: measured soon
    std::vector<std::int64_t> spans; // between frames that followed one another, this measurement
    FrameMeasure measure;
};

} // namespace timing
