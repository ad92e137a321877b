// SPDX-License-Identifier: GPL-3.0-or-later
// X Present: the vblank after a paint (PresentNotifyMSC). Qt draws with PutImage, not with
// PresentPixmap, so no completion of the paint itself is reported: the onset is inferred.
#include "presentationbackend.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <xcb/present.h>
#include <xcb/xcb.h>

namespace timing {

namespace {

// The tag of a frame asked for; a card's tags count from 1.
constexpr std::uint32_t FrameTag = 0;

class X11Present final : public PresentationBackend, public QAbstractNativeEventFilter {
public:
    X11Present(PresentationClock &clock, xcb_connection_t *connection, std::uint8_t opcode)
        : PresentationBackend(clock), connection(connection), opcode(opcode)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~X11Present() override
    {
        if (QCoreApplication *app = QCoreApplication::instance())
            app->removeNativeEventFilter(this);
    }

    OnsetSource source() const override { return OnsetSource::Vblank; }
    bool beforePaint(QWindow *window, std::uint64_t, bool &) override { return watch(window); }
    bool afterPaint(QWindow *window, std::uint64_t serial) override;
    bool requestFrame(QWindow *window) override;
    std::int64_t reportedPeriodNs() const override;
    bool obscured() const override { return fullyObscured; }
    // Xvfb's vblanks, measured, do not keep a grid over seconds: counted as they come, like Wayland's.
    bool framesRunOn() const override { return false; }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override;

private:
    bool watch(QWindow *window);
    void notifyNextVblank(std::uint32_t tag);

    xcb_connection_t *connection;
    std::uint8_t opcode;
    xcb_window_t watched = 0;
    std::uint32_t eventId = 0;
    std::uint32_t nextTag = 1;
    bool fullyObscured = false;                               // as the server's last visibility event said
    std::deque<std::pair<std::uint32_t, std::uint64_t>> tags; // tag, serial
    // The server's vblank counter against its clock, over the longest span seen.
    std::uint64_t firstMsc = 0, lastMsc = 0;
    std::int64_t firstUstNs = 0, lastUstNs = 0;
};

bool X11Present::watch(QWindow *window)
{
    if (!window)
        return false;
    const auto id = xcb_window_t(window->winId());
    if (id != watched) { // a new native window: its events are asked for anew
        watched = id;
        eventId = xcb_generate_id(connection);
        xcb_present_select_input(connection, eventId, watched, XCB_PRESENT_EVENT_MASK_COMPLETE_NOTIFY);
        firstMsc = lastMsc = 0;
        fullyObscured = false;
        // The server tells when the window is covered entirely: its visibility events, added to
        // the events Qt selected on it (a client's selection replaces its earlier one).
        if (xcb_get_window_attributes_reply_t *attributes =
                xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, watched), nullptr)) {
            const std::uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_VISIBILITY_CHANGE;
            std::free(attributes);
            xcb_change_window_attributes(connection, watched, XCB_CW_EVENT_MASK, &mask);
        }
    }
    return true;
}

void X11Present::notifyNextVblank(std::uint32_t tag)
{
    // Divisor 1, remainder 0 and a target in the past: the first vblank from now.
    xcb_present_notify_msc(connection, watched, tag, 0, 1, 0);
    xcb_flush(connection);
}

bool X11Present::afterPaint(QWindow *, std::uint64_t serial)
{
    std::uint32_t tag = nextTag++;
    if (tag == FrameTag)
        tag = nextTag++;
    tags.emplace_back(tag, serial);
    if (tags.size() > 64) // long unanswered: the clock has given up on them
        tags.pop_front();
    notifyNextVblank(tag);
    return false; // a vblank is the screen's, whoever drew last
}

bool X11Present::requestFrame(QWindow *window)
{
    if (!watch(window))
        return false;
    notifyNextVblank(FrameTag);
    return true;
}

std::int64_t X11Present::reportedPeriodNs() const
{
    if (lastMsc < firstMsc + 3)
        return 0;
    return (lastUstNs - firstUstNs) / std::int64_t(lastMsc - firstMsc);
}

bool X11Present::nativeEventFilter(const QByteArray &type, void *message, qintptr *)
{
    if (type != "xcb_generic_event_t")
        return false;
    auto *event = static_cast<xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) == XCB_VISIBILITY_NOTIFY) {
        const auto *visibility = reinterpret_cast<xcb_visibility_notify_event_t *>(event);
        if (visibility->window == watched)
            fullyObscured = visibility->state == XCB_VISIBILITY_FULLY_OBSCURED;
        return false; // Qt's too
    }
    if ((event->response_type & 0x7f) != XCB_GE_GENERIC)
        return false;
    auto *generic = reinterpret_cast<xcb_ge_generic_event_t *>(event);
    if (generic->extension != opcode || generic->event_type != XCB_PRESENT_EVENT_COMPLETE_NOTIFY)
        return false;
    auto *complete = reinterpret_cast<xcb_present_complete_notify_event_t *>(event);
    if (complete->event != eventId || complete->kind != XCB_PRESENT_COMPLETE_KIND_NOTIFY_MSC)
        return false;
    // UST is in microseconds on the monotonic clock.
    const std::int64_t ustNs = std::int64_t(complete->ust) * 1000;
    if (firstMsc == 0 || complete->msc < lastMsc) {
        firstMsc = complete->msc;
        firstUstNs = ustNs;
    }
    lastMsc = complete->msc;
    lastUstNs = ustNs;
    if (complete->serial == FrameTag) {
        reportFrame(ustNs);
        return true;
    }
    while (!tags.empty() && tags.front().first != complete->serial)
        tags.pop_front(); // answers come in order: these will not
    if (tags.empty())
        return true;
    const std::uint64_t serial = tags.front().second;
    tags.pop_front();
    FrameOnset onset{ustNs, OnsetSource::Vblank};
    onset.refreshNs = reportedPeriodNs();
    onset.sequence = complete->msc;
    reportOnset(serial, onset);
    return true;
}

} // namespace

std::unique_ptr<PresentationBackend> MakeX11Present(PresentationClock &clock, QWindow *window)
{
    // ZELTO_X_PRESENT=0 does as on a server without the extension.
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !window || qEnvironmentVariable("ZELTO_X_PRESENT") == QLatin1String("0"))
        return nullptr;
    xcb_connection_t *connection = x11->connection();
    const xcb_query_extension_reply_t *extension = xcb_get_extension_data(connection, &xcb_present_id);
    if (!extension || !extension->present)
        return nullptr;
    xcb_present_query_version_reply_t *version = xcb_present_query_version_reply(
        connection, xcb_present_query_version(connection, XCB_PRESENT_MAJOR_VERSION, XCB_PRESENT_MINOR_VERSION),
        nullptr);
    if (!version)
        return nullptr;
    std::free(version);
    return std::make_unique<X11Present>(clock, connection, extension->major_opcode);
}

} // namespace timing
