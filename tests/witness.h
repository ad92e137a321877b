// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the window system itself says it showed of a window, asked for by the test, not by the
// program: under Wayland the lines of the preloaded witness (tests/presentwitness.c) for each
// commit of the window's surface; under X the vblank after each card, asked for on a connection of
// the test's own (X's Present NotifyMSC, the vblank a paint is shown at by a server without a
// compositor). Times on the monotonic clock, in nanoseconds.

#include <QFile>
#include <QGuiApplication>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>
#include <wayland-client.h>
#include <xcb/present.h>
#include <xcb/xcb.h>

namespace witness {

constexpr std::int64_t Ms = 1'000'000;

// One commit of a surface and what the compositor answered for it.
struct Commit {
    std::uint64_t number = 0;
    std::uint32_t surface = 0;
    std::int64_t commitNs = 0;
    enum class Answer { None, Presented, Discarded } answer = Answer::None;
    std::int64_t presentedNs = 0; // the compositor's time
    std::int64_t refreshNs = 0;   // as reported with the presentation
    std::int64_t frameNs = 0;     // the arrival of its frame callback, 0 while none came
    std::uint32_t frameMs = 0;    // the frame callback's own time stamp
};

// The preloaded witness's file: which commits there were, and their answers.
class WaylandWitness {
public:
    static QString path() { return qEnvironmentVariable("ZELTO_WITNESS_FILE"); }
    // The witness is loaded: it wrote its first line when the program connected.
    static bool loaded() { return !path().isEmpty() && QFile::exists(path()); }

    // The object id of a window's wl_surface (0 when it has none).
    static std::uint32_t surfaceOf(QWindow *window)
    {
        QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
        auto *surface =
            native && window ? static_cast<wl_proxy *>(native->nativeResourceForWindow("surface", window)) : nullptr;
        return surface ? wl_proxy_get_id(surface) : 0;
    }

    void read()
    {
        commits.clear();
        QFile file(path());
        if (!file.open(QIODevice::ReadOnly))
            return;
        std::map<std::uint64_t, std::size_t> index;
        for (const QByteArray &line : file.readAll().split('\n')) {
            const QList<QByteArray> f = line.split(' ');
            if (f.size() < 2)
                continue;
            if (f[0] == "clock")
                continue;
            const std::uint64_t n = f[1].toULongLong();
            if (f[0] == "commit" && f.size() == 4) {
                index[n] = commits.size();
                commits.push_back({n, f[2].toUInt(), f[3].toLongLong()});
                continue;
            }
            const auto at = index.find(n);
            if (at == index.end())
                continue;
            Commit &c = commits[at->second];
            if (f[0] == "presented" && f.size() == 6) {
                c.answer = Commit::Answer::Presented;
                c.presentedNs = f[2].toLongLong();
                c.refreshNs = f[3].toLongLong();
            } else if (f[0] == "discarded") {
                c.answer = Commit::Answer::Discarded;
            } else if (f[0] == "frame" && f.size() == 4) {
                c.frameNs = f[2].toLongLong();
                c.frameMs = f[3].toUInt();
            }
        }
        // Some compositors offer the protocol and never present (wlroots' headless back end
        // discards every feedback).
        feedback = std::any_of(commits.begin(), commits.end(),
                               [](const Commit &c) { return c.answer == Commit::Answer::Presented; });
    }

    // The commits of one surface made from `sinceNs` on, in order.
    std::vector<Commit> of(std::uint32_t surface, std::int64_t sinceNs = 0) const
    {
        std::vector<Commit> found;
        for (const Commit &c : commits)
            if (c.surface == surface && c.commitNs >= sinceNs)
                found.push_back(c);
        return found;
    }

    // Whether every commit of that surface since then has its answer: presented or discarded where
    // the compositor presents, else its frame callback (a hidden surface may get none).
    bool answered(std::uint32_t surface, std::int64_t sinceNs) const
    {
        const std::vector<Commit> mine = of(surface, sinceNs);
        return std::all_of(mine.begin(), mine.end(), [this](const Commit &c) {
            return feedback ? c.answer != Commit::Answer::None : c.frameNs != 0;
        });
    }

    bool feedback = false; // the compositor presents, as presentation feedback says
    std::vector<Commit> commits;
};

// When the screen showed a commit: its presented time where the compositor presents, else the
// arrival of its frame callback (the compositor drew a frame with it); nothing when it did neither.
inline std::optional<std::int64_t> shownAt(const Commit &commit, bool feedback)
{
    if (feedback)
        return commit.answer == Commit::Answer::Presented ? std::optional(commit.presentedNs) : std::nullopt;
    return commit.frameNs != 0 ? std::optional(commit.frameNs) : std::nullopt;
}

// When the screen showed a card painted at paintNs: its commit is the surface's last one made by the
// end of the paint (or, were it made later, the first after the card before; with `paintedBefore`,
// where the time is taken in the paint and the commit follows it, the first from paintNs on), and
// it was on screen with the first commit from there on that the compositor showed.
inline std::optional<std::int64_t> shownWith(const std::vector<Commit> &commits, bool feedback,
                                             std::int64_t previousPaintNs, std::int64_t paintNs,
                                             bool paintedBefore = false)
{
    std::size_t own = commits.size();
    for (std::size_t i = 0; i < commits.size(); ++i) {
        if (commits[i].commitNs <= previousPaintNs)
            continue;
        if (paintedBefore ? commits[i].commitNs >= paintNs : commits[i].commitNs <= paintNs || own == commits.size())
            own = i;
        if (commits[i].commitNs > paintNs)
            break;
    }
    for (std::size_t i = own; i < commits.size(); ++i)
        if (const std::optional<std::int64_t> at = shownAt(commits[i], feedback))
            return at;
    return std::nullopt;
}

// The frame period of frames seen at `times` (in order), measured: a first guess (the median span,
// unless given), then every span of one to four whole frames of it summed and divided by its
// frames, which averages out the jitter of each. 0 when too few frames followed
// one another.
inline std::int64_t measuredPeriod(std::vector<std::int64_t> times, std::int64_t guess = 0)
{
    std::vector<std::int64_t> spans;
    for (std::size_t i = 1; i < times.size(); ++i)
        if (times[i] > times[i - 1] + Ms) // not the same frame
            spans.push_back(times[i] - times[i - 1]);
    if (spans.size() < 3)
        return 0;
    if (guess <= 0) {
        // Most spans are one frame: the median of the spans of 4 to 60 ms (250 to 17 Hz; shorter
        // ones are two answers of one frame).
        std::vector<std::int64_t> frameLike;
        for (const std::int64_t s : spans)
            if (s > 4 * Ms && s < 60 * Ms)
                frameLike.push_back(s);
        if (frameLike.size() < 3)
            return 0;
        std::nth_element(frameLike.begin(), frameLike.begin() + frameLike.size() / 2, frameLike.end());
        guess = frameLike[frameLike.size() / 2];
    }
    for (int pass = 0; pass < 2; ++pass) {
        std::int64_t span = 0;
        std::int64_t frames = 0;
        for (const std::int64_t s : spans) {
            const std::int64_t k = std::llround(double(s) / double(guess));
            // Whole frames only: a compositor's first frame after a pause comes at any time.
            if (k >= 1 && k <= 4 && std::abs(s - k * guess) * 4 < guess) {
                span += s;
                frames += k;
            }
        }
        if (frames < 10)
            return 0;
        guess = span / frames;
    }
    return guess;
}

// The frame period of a surface's frame callbacks.
inline std::int64_t measuredPeriod(const std::vector<Commit> &commits)
{
    std::vector<std::int64_t> times;
    for (const Commit &c : commits)
        if (c.frameNs != 0)
            times.push_back(c.frameNs);
    std::sort(times.begin(), times.end());
    return measuredPeriod(times);
}

// The X server's vblank after each card, asked for on the test's own connection.
class XWitness {
public:
    XWitness()
    {
        connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection))
            return;
        const xcb_query_extension_reply_t *present = xcb_get_extension_data(connection, &xcb_present_id);
        if (present && present->present)
            opcode = present->major_opcode;
    }
    ~XWitness() { xcb_disconnect(connection); }
    XWitness(const XWitness &) = delete;
    XWitness &operator=(const XWitness &) = delete;

    bool available() const { return opcode != 0; }

    // From now on, the window's vblanks are reported to this connection.
    void watch(QWindow *window)
    {
        watched = xcb_window_t(window->winId());
        xcb_present_select_input(connection, xcb_generate_id(connection), watched,
                                 XCB_PRESENT_EVENT_MASK_COMPLETE_NOTIFY);
        xcb_flush(connection);
    }
    // The first vblank from now, under that tag.
    void ask(std::uint32_t tag)
    {
        xcb_present_notify_msc(connection, watched, tag, 0, 1, 0);
        xcb_flush(connection);
    }
    // The answers so far: tag -> (vblank time, vblank counter).
    const std::map<std::uint32_t, std::pair<std::int64_t, std::uint64_t>> &answers()
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
            auto *generic = reinterpret_cast<xcb_ge_generic_event_t *>(event);
            if ((event->response_type & 0x7f) == XCB_GE_GENERIC && generic->extension == opcode &&
                generic->event_type == XCB_PRESENT_EVENT_COMPLETE_NOTIFY) {
                auto *complete = reinterpret_cast<xcb_present_complete_notify_event_t *>(event);
                if (complete->kind == XCB_PRESENT_COMPLETE_KIND_NOTIFY_MSC)
                    vblanks[complete->serial] = {std::int64_t(complete->ust) * 1000, std::uint64_t(complete->msc)};
            }
            free(event);
        }
        return vblanks;
    }

private:
    xcb_connection_t *connection = nullptr;
    std::uint8_t opcode = 0;
    xcb_window_t watched = 0;
    std::map<std::uint32_t, std::pair<std::int64_t, std::uint64_t>> vblanks;
};

} // namespace witness
