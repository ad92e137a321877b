// SPDX-License-Identifier: GPL-3.0-or-later
// Wayland presentation feedback (wp_presentation) on the wl_surface Qt gives a window.
#include "presentationbackend.h"

#include "presentation-time-client-protocol.h"

#include <QGuiApplication>
#include <QPointer>
#include <QWindow>
#include <algorithm>
#include <cstring>
#include <ctime>
#include <list>
#include <optional>
#include <qpa/qplatformnativeinterface.h>
#include <utility>
#include <wayland-client.h>

namespace timing {

namespace {

// The commits after a card's followed, one after another, while each is replaced in its turn.
constexpr int MaxHops = 4;
// Cards whose report never came, remembered for it.
constexpr std::size_t MaxUnreported = 64;

class WaylandPresentation final : public PresentationBackend {
public:
    using PresentationBackend::PresentationBackend;
    ~WaylandPresentation() override;

    bool bind();

    OnsetSource source() const override { return OnsetSource::Screen; }
    bool beforePaint(QWindow *window, std::uint64_t serial, bool &frameAsked) override;
    // `painting`: the card whose commit comes next, the frame's.
    void askFrame(wl_surface *surface, std::optional<std::uint64_t> painting = std::nullopt);
    bool afterPaint(QWindow *window, std::uint64_t serial) override;
    void beforeCommit(QWindow *window) override;
    bool requestFrame(QWindow *window) override;
    bool keepFrame(QWindow *window) override;
    std::int64_t reportedPeriodNs() const override { return refreshNs; }
    // A compositor may run its frame clock only while a client commits.
    bool framesRunOn() const override { return false; }

private:
    // A card waiting on a later commit to tell when it was shown, its own commit replaced.
    struct Follower {
        std::uint64_t serial;
        int hops; // the later commits replaced in their turn
    };
    struct Feedback {
        WaylandPresentation *self;
        struct wp_presentation_feedback *object;
        QPointer<QWindow> window;
        std::optional<std::uint64_t> own = std::nullopt; // the card painted in this commit
        std::vector<Follower> followers = {};
    };

    static void global(void *data, wl_registry *registry, std::uint32_t name, const char *interface,
                       std::uint32_t version);
    static void globalRemove(void *, wl_registry *, std::uint32_t) {}
    static void clockId(void *data, wp_presentation *, std::uint32_t clock);
    static void syncOutput(void *, struct wp_presentation_feedback *, wl_output *) {}
    static void presented(void *data, struct wp_presentation_feedback *, std::uint32_t secondsHigh,
                          std::uint32_t secondsLow, std::uint32_t nanoseconds, std::uint32_t refresh,
                          std::uint32_t sequenceHigh, std::uint32_t sequenceLow, std::uint32_t flags);
    static void discarded(void *data, struct wp_presentation_feedback *);
    static void frameDone(void *data, wl_callback *callback, std::uint32_t);

    static constexpr wl_registry_listener registryListener{global, globalRemove};
    static constexpr wp_presentation_listener presentationListener{clockId};
    static constexpr wp_presentation_feedback_listener feedbackListener{syncOutput, presented, discarded};
    static constexpr wl_callback_listener frameListener{frameDone};

    Feedback &make(QWindow *window, wl_surface *surface);
    void forget(Feedback *feedback);
    // The followers of a replaced commit wait on the next commit of the window.
    void passOn(Feedback *replaced, std::vector<Follower> followers);
    void commitDamage(QWindow *window, wl_surface *surface);

    wl_display *display = nullptr;
    wp_presentation *presentation = nullptr;
    int clock = CLOCK_MONOTONIC;
    std::int64_t lastPresentedNs = -1; // on `clock`
    std::int64_t lastOnsetNs = -1;     // the same, on the monotonic clock
    std::int64_t refreshNs = 0;
    std::list<Feedback> outstanding;
    // Cards painted whose own report has not come, with no later commit followed for them yet:
    // those a commit can still replace, and those whose frame has begun since.
    std::vector<std::uint64_t> unfollowed;
    std::vector<std::uint64_t> framed;
    std::vector<std::uint64_t> withFrame; // the cards committed before the frame callback's commit
    wl_callback *frameCallback = nullptr;
};

wl_surface *surfaceOf(QWindow *window)
{
    // Qt may make a new surface whenever the window is shown again: never keep it.
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    return native && window ? static_cast<wl_surface *>(native->nativeResourceForWindow("surface", window)) : nullptr;
}

WaylandPresentation::~WaylandPresentation()
{
    for (Feedback &feedback : outstanding)
        wp_presentation_feedback_destroy(feedback.object);
    if (frameCallback)
        wl_callback_destroy(frameCallback);
    if (presentation)
        wp_presentation_destroy(presentation);
}

bool WaylandPresentation::bind()
{
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    display = native ? static_cast<wl_display *>(native->nativeResourceForIntegration("wl_display")) : nullptr;
    if (!display)
        return false;
    // The registry's round trips on a queue of their own, so that none of Qt's events is handled here.
    wl_event_queue *queue = wl_display_create_queue(display);
    auto *wrapped = static_cast<wl_display *>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy *>(wrapped), queue);
    wl_registry *registry = wl_display_get_registry(wrapped);
    wl_proxy_wrapper_destroy(wrapped);
    wl_registry_add_listener(registry, &registryListener, this);
    wl_display_roundtrip_queue(display, queue);
    wl_registry_destroy(registry);
    if (presentation) {
        wl_display_roundtrip_queue(display, queue); // its clock_id
        // The feedback made from it now comes on Qt's queue, handled on the GUI thread.
        wl_proxy_set_queue(reinterpret_cast<wl_proxy *>(presentation), nullptr);
    }
    wl_event_queue_destroy(queue);
    return presentation != nullptr;
}

void WaylandPresentation::global(void *data, wl_registry *registry, std::uint32_t name, const char *interface,
                                 std::uint32_t)
{
    auto *self = static_cast<WaylandPresentation *>(data);
    // Its clock_id comes right after the bind, and can be dispatched with the end of the round trip
    // (Qt's own thread reads the display too): the listener is there before it. Lost, the onsets
    // of a compositor on another clock than the monotonic one (Weston's is the raw one) would be
    // off by the clocks' difference.
    if (!self->presentation && std::strcmp(interface, wp_presentation_interface.name) == 0) {
        self->presentation =
            static_cast<wp_presentation *>(wl_registry_bind(registry, name, &wp_presentation_interface, 1));
        wp_presentation_add_listener(self->presentation, &presentationListener, self);
    }
}

void WaylandPresentation::clockId(void *data, wp_presentation *, std::uint32_t clock)
{
    static_cast<WaylandPresentation *>(data)->clock = int(clock);
}

bool WaylandPresentation::beforePaint(QWindow *window, std::uint64_t serial, bool &frameAsked)
{
    wl_surface *surface = surfaceOf(window);
    if (!surface)
        return false;
    // It belongs to the next commit of the surface: Qt's, inside the repaint that follows.
    make(window, surface).own = serial;
    askFrame(surface, serial);
    frameAsked = true;
    return true;
}

bool WaylandPresentation::afterPaint(QWindow *, std::uint64_t serial)
{
    // A commit after it in the same frame (another widget's paint, a new size) replaces the card's,
    // which reaches the screen with it: that commit is followed, and only one that comes. Most
    // cards see none before their own report, and each report asked for wakes the program.
    unfollowed.push_back(serial);
    wl_display_flush(display);
    return true;
}

void WaylandPresentation::beforeCommit(QWindow *window)
{
    wl_surface *surface = surfaceOf(window);
    if (unfollowed.empty() || !surface)
        return;
    Feedback &next = make(window, surface);
    for (const std::uint64_t serial : unfollowed)
        next.followers.push_back(Follower{serial, 0});
    unfollowed.clear();
}

WaylandPresentation::Feedback &WaylandPresentation::make(QWindow *window, wl_surface *surface)
{
    // In the order of the commits they belong to: a feedback is of the first commit after it.
    Feedback &feedback =
        outstanding.emplace_back(Feedback{this, wp_presentation_feedback(presentation, surface), window});
    wp_presentation_feedback_add_listener(feedback.object, &feedbackListener, &feedback);
    return feedback;
}

void WaylandPresentation::askFrame(wl_surface *surface, std::optional<std::uint64_t> painting)
{
    if (frameCallback) // asked for with a commit replaced since, or on a surface gone since
        wl_callback_destroy(frameCallback);
    withFrame = unfollowed;
    if (painting)
        withFrame.push_back(*painting);
    frameCallback = wl_surface_frame(surface);
    wl_callback_add_listener(frameCallback, &frameListener, this);
}

void WaylandPresentation::forget(Feedback *feedback)
{
    wp_presentation_feedback_destroy(feedback->object);
    outstanding.remove_if([feedback](const Feedback &f) { return &f == feedback; });
}

void WaylandPresentation::presented(void *data, struct wp_presentation_feedback *, std::uint32_t secondsHigh,
                                    std::uint32_t secondsLow, std::uint32_t nanoseconds, std::uint32_t refresh,
                                    std::uint32_t sequenceHigh, std::uint32_t sequenceLow, std::uint32_t flags)
{
    auto *feedback = static_cast<Feedback *>(data);
    WaylandPresentation *self = feedback->self;
    const auto seconds = std::int64_t((std::uint64_t(secondsHigh) << 32) | secondsLow);
    const std::int64_t timeNs = seconds * 1'000'000'000 + nanoseconds;
    // The reports of one commit tell one time: converted once (another clock is read anew each time).
    if (timeNs != self->lastPresentedNs)
        self->lastOnsetNs = ToMonotonicNs(timeNs, self->clock);
    self->lastPresentedNs = timeNs;
    FrameOnset onset{self->lastOnsetNs, OnsetSource::Screen};
    onset.flags = flags;
    onset.refreshNs = refresh;
    onset.sequence = (std::uint64_t(sequenceHigh) << 32) | sequenceLow;
    if (refresh > 0)
        self->refreshNs = refresh;
    const std::optional<std::uint64_t> own = feedback->own;
    std::vector<Follower> followers = std::move(feedback->followers);
    self->forget(feedback);
    // The cards before in the order of their paints, as the clock takes them.
    std::sort(followers.begin(), followers.end(),
              [](const Follower &a, const Follower &b) { return a.serial < b.serial; });
    for (const Follower &follower : followers)
        self->reportFollowed(follower.serial, &onset);
    if (own) {
        // Its card was shown here: nothing later needs to tell.
        std::erase(self->unfollowed, *own);
        std::erase(self->framed, *own);
        for (auto it = self->outstanding.begin(); it != self->outstanding.end();) {
            Feedback *other = &*it++;
            std::erase_if(other->followers, [&](const Follower &f) { return f.serial == *own; });
            if (!other->own && other->followers.empty())
                self->forget(other);
        }
        self->reportOnset(*own, onset);
    }
}

void WaylandPresentation::discarded(void *data, struct wp_presentation_feedback *)
{
    auto *feedback = static_cast<Feedback *>(data);
    WaylandPresentation *self = feedback->self;
    const std::optional<std::uint64_t> own = feedback->own;
    std::vector<Follower> followers = std::move(feedback->followers);
    // The card reached the screen with a later commit, which its follower tells of; with none
    // followed (a commit that came unseen), only its paint is known.
    if (own && std::erase(self->unfollowed, *own) + std::erase(self->framed, *own) > 0)
        self->reportReplacedUntold(*own);
    else if (own)
        self->reportDiscarded(*own);
    // A commit replaced in its turn (Qt commits again of its own now and then, and a resized
    // window's commit of the new size replaces those before it in the frame): its followers were
    // shown with a later one.
    self->passOn(feedback, std::move(followers));
}

void WaylandPresentation::passOn(Feedback *replaced, std::vector<Follower> followers)
{
    const QPointer<QWindow> window = replaced->window;
    auto next =
        std::find_if(outstanding.begin(), outstanding.end(), [replaced](const Feedback &f) { return &f == replaced; });
    if (next != outstanding.end())
        ++next;
    forget(replaced);
    std::vector<Follower> onward;
    for (Follower &follower : followers) {
        if (++follower.hops <= MaxHops)
            onward.push_back(follower);
        else
            reportFollowed(follower.serial, nullptr);
    }
    if (onward.empty())
        return;
    // The feedback made next on the same window is of the commit that replaced it, or a later
    // one; none made yet: the window's next commit.
    next = std::find_if(next, outstanding.end(), [&](const Feedback &f) { return window && f.window == window; });
    wl_surface *surface = surfaceOf(window);
    if (next == outstanding.end() && !surface) {
        for (const Follower &follower : onward) // nothing after it reached the screen
            reportFollowed(follower.serial, nullptr);
        return;
    }
    Feedback &target = next != outstanding.end() ? *next : make(window, surface);
    target.followers.insert(target.followers.end(), onward.begin(), onward.end());
}

bool WaylandPresentation::requestFrame(QWindow *window)
{
    wl_surface *surface = surfaceOf(window);
    if (!surface)
        return false;
    // No feedback on it: the arrivals of frames asked for one after another tell the rate.
    askFrame(surface);
    commitDamage(window, surface);
    return true;
}

bool WaylandPresentation::keepFrame(QWindow *window)
{
    wl_surface *surface = surfaceOf(window);
    if (!surface)
        return false;
    commitDamage(window, surface);
    return true;
}

void WaylandPresentation::commitDamage(QWindow *window, wl_surface *surface)
{
    beforeCommit(window); // it can replace a card's in the card's frame
    // One pixel of the buffer on show damaged again, nothing attached: the compositor draws a
    // frame, the client paints nothing. (A commit with no damage is answered at a pace of the
    // compositor's own, 20 ms at 60 Hz under GNOME's, measured.)
    wl_surface_damage(surface, 0, 0, 1, 1);
    wl_surface_commit(surface);
    wl_display_flush(display);
}

void WaylandPresentation::frameDone(void *data, wl_callback *callback, std::uint32_t)
{
    auto *self = static_cast<WaylandPresentation *>(data);
    wl_callback_destroy(callback);
    if (callback == self->frameCallback) {
        self->frameCallback = nullptr;
        // The frame that took the cards' commits has begun: a commit now goes to a later frame and
        // replaces none of them, so none needs following.
        for (const std::uint64_t serial : std::exchange(self->withFrame, {}))
            if (std::erase(self->unfollowed, serial) > 0)
                self->framed.push_back(serial);
        if (self->framed.size() > MaxUnreported) // long given up on by the clock
            self->framed.erase(self->framed.begin());
    }
    self->reportFrame(-1);
}

} // namespace

std::unique_ptr<PresentationBackend> MakeWaylandPresentation(PresentationClock &clock)
{
    auto backend = std::make_unique<WaylandPresentation>(clock);
    if (!backend->bind())
        return nullptr;
    return backend;
}

} // namespace timing
