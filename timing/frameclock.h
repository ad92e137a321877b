// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <cstdint>

namespace timing {

// The screen's frames as measured from the frames it presented: what a pacer needs to put every
// card of a round a whole number of frames after the first one.
class FrameClock : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // The frame period measured from presented frames, in nanoseconds; 0 while none was measured
    // (no frames on this platform, or none yet). Never the period a compositor only claims.
    virtual std::int64_t framePeriodNs() const = 0;
    // Whether frames are being measured now: a round about to start waits for them.
    virtual bool measuring() const = 0;
    // Asks for one frame at the start of the next frame, with nothing painted: a compositor
    // that starts its frames afresh after a pause takes its phase from it.
    virtual void requestFrame() = 0;
    // Asks for the event of the first frame that begins at `fromNs` or later, and keeps the frames
    // before it coming without events (where frames must be kept coming, what one costs is its
    // event: three threads woken). A long wait may bring an event or two before it, which tell the
    // frames' phase anew; a pacer takes them as any frame. A negative time asks for none and stops
    // keeping them.
    virtual void requestFrameFrom(std::int64_t fromNs)
    {
        if (fromNs >= 0)
            requestFrame();
    }
    // Whether the frames keep their phase while none is asked for (an X server's vblank). Else a
    // compositor may start them afresh at a commit after a pause (a headless one does): there a
    // pacer keeps the frames coming through a round and paints each card in the frame before its own.
    virtual bool keepsPhase() const = 0;

signals:
    // A measurement of the frames ended, with a period or without one.
    void measured();
    // A frame asked for began (outside a measurement), at `frameNs`: its vblank where the platform
    // tells it, else the arrival of its event.
    void frame(std::int64_t frameNs);
};

} // namespace timing
