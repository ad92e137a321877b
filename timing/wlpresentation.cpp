// SPDX-License-Identifier: GPL-3.0-or-later
// Wayland presentation feedback (wp_presentation) on the wl_surface Qt gives a window.
#include "presentationbackend.h"

#include "presentation-time-client-protocol.h"

#include <QGuiApplication>
#include <QPointer>
#include <QWindow>
#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <list>
#include <mutex>
#include <optional>
#include <qpa/qplatformnativeinterface.h>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>
#include <wayland-client.h>

namespace timing {

namespace {

// The commits after a card's followed, one after another, while each is replaced in its turn.
constexpr int MaxHops = 4;

wl_surface *surfaceOf(QWindow *window);

// Keeps the compositor drawing frames with commits of a transparent pixel on a surface of its own,
// from a thread of its own: the GUI thread is not woken for them, and Qt's own commits of the
// window's surface are never interleaved with these.
class FrameKeeper {
public:
    FrameKeeper(wl_display *display, wl_event_queue *queue, wl_compositor *compositor, wl_subcompositor *subcompositor,
                wl_shm *shm);
    ~FrameKeeper();
    FrameKeeper(const FrameKeeper &) = delete;
    FrameKeeper &operator=(const FrameKeeper &) = delete;

    // On the GUI thread.
    bool run(wl_surface *parent, std::int64_t firstNs, std::int64_t periodNs, std::int64_t untilNs);
    void stop();
    void forgetParent();

private:
    bool attach(wl_surface *parent);
    void destroyPixel();
    void loop();

    wl_display *display;
    wl_event_queue *queue; // of the objects below: their few events are dropped unread
    wl_compositor *compositor;
    wl_subcompositor *subcompositor;
    wl_buffer *buffer = nullptr;
    wl_surface *parent = nullptr; // Qt's surface the pixel is a part of
    wl_surface *pixel = nullptr;
    wl_subsurface *subsurface = nullptr;

    std::mutex mutex;
    std::condition_variable wake;
    bool quit = false;
    std::int64_t nextNs = -1; // -1 none
    std::int64_t periodNs = 0;
    std::int64_t untilNs = 0;
    std::thread thread;
};

FrameKeeper::FrameKeeper(wl_display *display, wl_event_queue *queue, wl_compositor *compositor,
                         wl_subcompositor *subcompositor, wl_shm *shm)
    : display(display), queue(queue), compositor(compositor), subcompositor(subcompositor)
{
    // One pixel, all transparent.
    const int fd = memfd_create("zelto-pixel", MFD_CLOEXEC);
    if (fd >= 0 && ftruncate(fd, 4) == 0) {
        wl_shm_pool *pool = wl_shm_create_pool(shm, fd, 4);
        buffer = wl_shm_pool_create_buffer(pool, 0, 1, 1, 4, WL_SHM_FORMAT_ARGB8888);
        wl_shm_pool_destroy(pool);
    }
    if (fd >= 0)
        ::close(fd);
    thread = std::thread([this] { loop(); });
}

FrameKeeper::~FrameKeeper()
{
    {
        const std::lock_guard lock(mutex);
        quit = true;
    }
    wake.notify_one();
    thread.join();
    destroyPixel();
    if (buffer)
        wl_buffer_destroy(buffer);
}

bool FrameKeeper::attach(wl_surface *to)
{
    if (!buffer)
        return false;
    if (parent == to && pixel)
        return true;
    destroyPixel();
    wl_surface *made = wl_compositor_create_surface(compositor);
    wl_region *none = wl_compositor_create_region(compositor);
    wl_surface_set_input_region(made, none); // the pointer goes through to the window
    wl_region_destroy(none);
    wl_subsurface *placed = wl_subcompositor_get_subsurface(subcompositor, made, to);
    wl_subsurface_set_position(placed, 0, 0);
    wl_subsurface_set_desync(placed); // its commits apply at once, not with the window's
    wl_surface_attach(made, buffer, 0, 0);
    wl_surface_damage(made, 0, 0, 1, 1);
    wl_surface_commit(made);
    // It is placed with the window's next commit.
    const std::lock_guard lock(mutex);
    parent = to;
    pixel = made;
    subsurface = placed;
    return true;
}

void FrameKeeper::destroyPixel()
{
    const std::lock_guard lock(mutex);
    nextNs = -1;
    if (subsurface)
        wl_subsurface_destroy(subsurface);
    if (pixel)
        wl_surface_destroy(pixel);
    subsurface = nullptr;
    pixel = nullptr;
    parent = nullptr;
}

bool FrameKeeper::run(wl_surface *to, std::int64_t firstNs, std::int64_t period, std::int64_t until)
{
    if (!to || period <= 0 || !attach(to))
        return false;
    wl_display_dispatch_queue_pending(display, queue);
    {
        const std::lock_guard lock(mutex);
        nextNs = firstNs;
        periodNs = period;
        untilNs = until;
    }
    wake.notify_one();
    return true;
}

void FrameKeeper::stop()
{
    const std::lock_guard lock(mutex);
    nextNs = -1;
}

void FrameKeeper::forgetParent()
{
    // Qt makes a new surface when the window is shown again, perhaps at the same address.
    destroyPixel();
}

void FrameKeeper::loop()
{
    std::unique_lock lock(mutex);
    while (!quit) {
        if (nextNs < 0 || nextNs >= untilNs) {
            nextNs = -1;
            wake.wait(lock);
            continue;
        }
        timespec time{};
        clock_gettime(CLOCK_MONOTONIC, &time);
        const std::int64_t now = std::int64_t(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
        if (now < nextNs) {
            wake.wait_until(lock, std::chrono::steady_clock::time_point(std::chrono::nanoseconds(nextNs)));
            continue;
        }
        wl_surface_damage(pixel, 0, 0, 1, 1);
        wl_surface_commit(pixel);
        wl_display_flush(display);
        // Woken late: the next slot still to come.
        nextNs += ((now - nextNs) / periodNs + 1) * periodNs;
    }
}

class WaylandPresentation final : public PresentationBackend {
public:
    using PresentationBackend::PresentationBackend;
    ~WaylandPresentation() override;

    bool bind();

    OnsetSource source() const override { return OnsetSource::Screen; }
    bool beforePaint(QWindow *window, std::uint64_t serial, bool &frameAsked) override;
    void askFrame(wl_surface *surface);
    void afterPaint(QWindow *window, std::uint64_t serial) override;
    bool requestFrame(QWindow *window) override;
    bool keepFrame(QWindow *window) override;
    bool keepFrames(QWindow *window, std::int64_t firstNs, std::int64_t periodNs, std::int64_t untilNs) override
    {
        return keeper && keeper->run(surfaceOf(window), firstNs, periodNs, untilNs);
    }
    void stopKeeping() override
    {
        if (keeper)
            keeper->stop();
    }
    void windowHidden() override
    {
        if (keeper)
            keeper->forgetParent();
    }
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
    void commitDamage(wl_surface *surface);

    wl_display *display = nullptr;
    wp_presentation *presentation = nullptr;
    int clock = CLOCK_MONOTONIC;
    std::int64_t refreshNs = 0;
    std::list<Feedback> outstanding;
    wl_callback *frameCallback = nullptr;
    // What the frame keeper makes its pixel of, on a queue of their own.
    wl_event_queue *keepQueue = nullptr;
    wl_compositor *compositor = nullptr;
    wl_subcompositor *subcompositor = nullptr;
    wl_shm *shm = nullptr;
    std::unique_ptr<FrameKeeper> keeper;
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
    keeper.reset();
    if (compositor)
        wl_compositor_destroy(compositor);
    if (subcompositor)
        wl_subcompositor_destroy(subcompositor);
    if (shm)
        wl_shm_destroy(shm);
    if (keepQueue)
        wl_event_queue_destroy(keepQueue);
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
        wp_presentation_add_listener(presentation, &presentationListener, this);
        wl_display_roundtrip_queue(display, queue); // its clock_id
        // The feedback made from it now comes on Qt's queue, handled on the GUI thread.
        wl_proxy_set_queue(reinterpret_cast<wl_proxy *>(presentation), nullptr);
    }
    if (presentation && compositor && subcompositor && shm) {
        keepQueue = queue;
        keeper = std::make_unique<FrameKeeper>(display, queue, compositor, subcompositor, shm);
    } else {
        if (compositor)
            wl_compositor_destroy(compositor);
        if (subcompositor)
            wl_subcompositor_destroy(subcompositor);
        if (shm)
            wl_shm_destroy(shm);
        compositor = nullptr;
        subcompositor = nullptr;
        shm = nullptr;
        wl_event_queue_destroy(queue);
    }
    return presentation != nullptr;
}

void WaylandPresentation::global(void *data, wl_registry *registry, std::uint32_t name, const char *interface,
                                 std::uint32_t)
{
    auto *self = static_cast<WaylandPresentation *>(data);
    if (!self->presentation && std::strcmp(interface, wp_presentation_interface.name) == 0)
        self->presentation =
            static_cast<wp_presentation *>(wl_registry_bind(registry, name, &wp_presentation_interface, 1));
    else if (!self->compositor && std::strcmp(interface, wl_compositor_interface.name) == 0)
        self->compositor = static_cast<wl_compositor *>(wl_registry_bind(registry, name, &wl_compositor_interface, 1));
    else if (!self->subcompositor && std::strcmp(interface, wl_subcompositor_interface.name) == 0)
        self->subcompositor =
            static_cast<wl_subcompositor *>(wl_registry_bind(registry, name, &wl_subcompositor_interface, 1));
    else if (!self->shm && std::strcmp(interface, wl_shm_interface.name) == 0)
        self->shm = static_cast<wl_shm *>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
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
    askFrame(surface);
    frameAsked = true;
    return true;
}

void WaylandPresentation::afterPaint(QWindow *window, std::uint64_t serial)
{
    // Whatever commits next (another widget's paint in the same frame replaces the card's, which
    // reaches the screen with it) tells when the card was shown if its own report is a discard.
    if (wl_surface *surface = surfaceOf(window))
        make(window, surface).followers.push_back(Follower{serial, 0});
    wl_display_flush(display);
}

WaylandPresentation::Feedback &WaylandPresentation::make(QWindow *window, wl_surface *surface)
{
    // In the order of the commits they belong to: a feedback is of the first commit after it.
    Feedback &feedback =
        outstanding.emplace_back(Feedback{this, wp_presentation_feedback(presentation, surface), window});
    wp_presentation_feedback_add_listener(feedback.object, &feedbackListener, &feedback);
    return feedback;
}

void WaylandPresentation::askFrame(wl_surface *surface)
{
    if (frameCallback) // asked for with a commit replaced since, or on a surface gone since
        wl_callback_destroy(frameCallback);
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
    FrameOnset onset{ToMonotonicNs(seconds * 1'000'000'000 + nanoseconds, self->clock), OnsetSource::Screen};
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
    if (own) // the card reached the screen with a later commit, which its follower tells of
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
    commitDamage(surface);
    return true;
}

bool WaylandPresentation::keepFrame(QWindow *window)
{
    wl_surface *surface = surfaceOf(window);
    if (!surface)
        return false;
    commitDamage(surface);
    return true;
}

void WaylandPresentation::commitDamage(wl_surface *surface)
{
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
    if (callback == self->frameCallback)
        self->frameCallback = nullptr;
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
