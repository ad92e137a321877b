// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <cstdint>

namespace timing {

// The screen's frame clock, as far as the platform tells it: what a pacer needs to put each card on a
// frame of its choosing.
class FrameClock : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // The frame period to count in, in nanoseconds; 0 when there is no frame clock to lock to (none
    // on this platform, not measured yet, or it does not keep the time it reports).
    virtual std::int64_t framePeriodNs() const = 0;
    // The monotonic time of the frame that a commit made at `commitNs` reaches first.
    virtual std::int64_t landingNs(std::int64_t commitNs) const = 0;
    // Asks for one frame() at the start of the next frame. Requests while one is outstanding add
    // nothing; a window the compositor throttles may never answer.
    virtual void requestFrame() = 0;
    // Whether the frames keep their times while none is asked for. A compositor without a real
    // display (headless) starts its frame clock afresh at the first commit after a pause: there a
    // pacer must keep the frames coming to count them.
    virtual bool keepsPhaseWhenIdle() const = 0;

signals:
    void frame();
};

} // namespace timing
