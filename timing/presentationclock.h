// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frameclock.h"

#include <QPointer>
#include <QString>
#include <cstdint>
#include <deque>
#include <memory>

class QTimer;
class QWindow;
class QWidget;

namespace timing {

// How a card's onset is known: reported by the compositor, inferred from the X server's vblank, or
// only the end of the paint.
enum class OnsetSource { Screen, Vblank, Paint };
QString OnsetSourceText(OnsetSource source); // "screen", "vblank", "paint"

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

class PresentationBackend;

// Says, for each frame that carries a new card, when the screen showed it and how that is known:
// - Wayland with wp_presentation: the compositor's presented time (source Screen), converted from
//   the clock it announces; a discarded frame gives the paint time (source Paint);
// - X with the Present extension: the vblank after the paint (source Vblank);
// - anywhere else (offscreen, no such protocol): the paint time (source Paint).
// Also the frame clock a pacer can lock to, where the platform has one and it keeps the frame
// period it reports. Everything runs on the GUI thread; presented() comes from the event loop.
class PresentationClock : public FrameClock {
    Q_OBJECT

public:
    explicit PresentationClock(QObject *parent = nullptr);
    ~PresentationClock() override;

    // Right before the synchronous repaint() of a new card in `window`, and right after it, with the
    // monotonic time the paint finished. Each serial gets exactly one presented().
    void beforePaint(QWidget *window, std::uint64_t serial);
    void afterPaint(std::uint64_t serial, std::int64_t paintNs);

    // Which back end, and the frame rate where one is known, in a few words for the player.
    QString describe() const;
    // The best source this platform gives; Paint until the first card was painted.
    OnsetSource source() const;

    std::int64_t framePeriodNs() const override;
    std::int64_t landingNs(std::int64_t commitNs) const override;
    void requestFrame() override;
    bool keepsPhaseWhenIdle() const override;

    // The frame period measured from frame to frame (0 until measured), and the one reported.
    std::int64_t measuredPeriodNs() const { return measuredNs; }
    std::int64_t reportedPeriodNs() const;

signals:
    void presented(std::uint64_t serial, timing::FrameOnset onset);

private:
    struct Pending {
        std::uint64_t serial;
        std::int64_t paintNs = -1; // -1 while painting
        std::int64_t givenUpNs = 0;
        bool reported = false; // the back end reports this one
    };
    friend class PresentationBackend;

    void choose(QWindow *window);
    void onset(std::uint64_t serial, const FrameOnset &reported);
    void discarded(std::uint64_t serial);
    void frameBegan(std::int64_t vblankNs);
    void vblank(std::int64_t vblankNs);
    // A span between two frames, `oneFrame` when they are known to follow one another.
    void sample(std::int64_t spanNs, bool oneFrame);
    void emitPaint(const Pending &pending);
    void giveUpLate();
    void calibrate();

    std::unique_ptr<PresentationBackend> backend;
    bool chosen = false;
    QPointer<QWindow> window;
    std::deque<Pending> pending;
    QTimer *lateTimer;
    std::int64_t anchorNs = 0;          // a known vblank
    bool anchorReported = false;        // a presented time rather than a frame's arrival
    std::int64_t feedbackRefreshNs = 0; // the refresh of the latest report
    std::int64_t frameAskedNs = 0;
    bool frameOutstanding = false;
    bool chained = false; // the outstanding frame was asked for in the handling of the one before
    std::int64_t lastArrivalNs = 0;
    bool inFrame = false;
    int calibrationFrames = 0;
    int pausesOnGrid = 0;      // frames after a pause that fell on the grid from before it
    bool pauseOffGrid = false; // and one that did not
    static constexpr int SampleSize = 15;
    std::int64_t samples[SampleSize] = {};
    int sampleCount = 0;
    std::int64_t measuredNs = 0;
};

} // namespace timing
