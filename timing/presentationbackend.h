// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "presentationclock.h"

#include <memory>

class QWindow;

namespace timing {

// What a platform tells of the frames of a window. The clock keeps the serials in order and
// reports the paint for whatever a back end cannot.
class PresentationBackend {
public:
    explicit PresentationBackend(PresentationClock &clock) : clock(clock) {}
    virtual ~PresentationBackend() = default;
    PresentationBackend(const PresentationBackend &) = delete;
    PresentationBackend &operator=(const PresentationBackend &) = delete;

    virtual OnsetSource source() const = 0;
    // Right before the paint of `serial`; false when this paint gets no report of its own. A back
    // end whose frame requests commit asks for the next frame with the paint's own commit (one of
    // its own after it in the same frame would replace the card's): then `frameAsked` is set.
    virtual bool beforePaint(QWindow *window, std::uint64_t serial, bool &frameAsked) = 0;
    // Right after it. True where a commit after this one can replace it in the same frame: the
    // clock then calls beforeCommit() ahead of each other commit of the window it sees coming.
    virtual bool afterPaint(QWindow *window, std::uint64_t serial) = 0;
    // Right before a commit of `window` that carries no card (a widget's own paint, a new size):
    // a back end asks to hear of it for each card whose own report has not come (reportFollowed).
    // Once is enough: a commit replaced in its turn passes its cards on to the next.
    virtual void beforeCommit(QWindow *) {}
    // One frame event at the start of the next frame, with nothing painted; false when none can be
    // asked for.
    virtual bool requestFrame(QWindow *window) = 0;
    // Makes the compositor draw its next frame, nothing painted and no event asked for; false
    // where it cannot.
    virtual bool keepFrame(QWindow *) { return false; }
    // The frame period the platform states (0 unknown).
    virtual std::int64_t reportedPeriodNs() const = 0;
    // Whether the frames are known to run on whether asked for or not (an X server's vblank).
    virtual bool framesRunOn() const = 0;
    // Whether the window is known to be covered entirely by others.
    virtual bool obscured() const { return false; }

protected:
    void reportOnset(std::uint64_t serial, const FrameOnset &onset) { clock.onset(serial, onset); }
    void reportDiscarded(std::uint64_t serial) { clock.discarded(serial); }
    // Its commit was replaced by one nobody saw coming, so nothing tells when it was shown.
    void reportReplacedUntold(std::uint64_t serial) { clock.replacedUntold(serial); }
    // What became of the first commit after the card of `serial`: presented then (`next`), or
    // replaced in its turn or never shown (nullptr).
    void reportFollowed(std::uint64_t serial, const FrameOnset *next) { clock.followed(serial, next); }
    // `vblankNs` is the frame's time where the platform gives it, else -1 (its arrival counts).
    void reportFrame(std::int64_t vblankNs) { clock.frameBegan(vblankNs); }

private:
    PresentationClock &clock;
};

// Null where the platform lacks the protocol or the extension.
std::unique_ptr<PresentationBackend> MakeWaylandPresentation(PresentationClock &clock);
std::unique_ptr<PresentationBackend> MakeX11Present(PresentationClock &clock, QWindow *window);

// A time on `clock` (a clockid_t) as a time on CLOCK_MONOTONIC, in nanoseconds.
std::int64_t ToMonotonicNs(std::int64_t timeNs, int clock);

} // namespace timing
