// SPDX-License-Identifier: GPL-3.0-or-later
// A witness of what a Wayland compositor shows of a program, loaded into it with LD_PRELOAD: every
// wl_surface commit the program makes is seen on its way out (wl_proxy_marshal_flags), and the
// compositor is asked, for each, whether and when it presented it (wp_presentation feedback, where
// it has the protocol) and when it next drew a frame (a frame callback). The answers come on
// a queue and a thread of the witness's own, never on the program's. Lines, appended to the file
// ZELTO_WITNESS_FILE names (times in nanoseconds of CLOCK_MONOTONIC):
//   clock ID                          the compositor's presentation clock (none: no feedback)
//   commit N SURFACE NS               commit N of the surface with that object id, when it was made
//   presented N NS REFRESH MSC FLAGS  commit N shown at NS
//   discarded N                       commit N never shown
//   frame N NS TIME_MS                the frame callback of commit N came at NS, stamped TIME_MS
// Nothing changes for the program when the variable is not set.
#define _GNU_SOURCE
#include "presentation-time-client-protocol.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/eventfd.h>
#include <time.h>
#include <unistd.h>
#include <wayland-client.h>

typedef struct wl_proxy *(*marshal_array_fn)(struct wl_proxy *, uint32_t, const struct wl_interface *, uint32_t,
                                             uint32_t, union wl_argument *);
typedef struct wl_display *(*connect_fn)(const char *);
typedef struct wl_display *(*connect_fd_fn)(int);
typedef void (*disconnect_fn)(struct wl_display *);

enum { SurfaceCommit = 6, SurfaceFrame = 3, MaxArguments = 20 };

static struct {
    int out;
    struct wl_display *display;
    struct wl_event_queue *queue;
    struct wp_presentation *presentation;
    int clock;
    pthread_t thread;
    int wake;
    volatile int stop;
    unsigned long commits;
    marshal_array_fn marshal;
} witness = {.out = -1, .clock = -1, .wake = -1};

// dlsym's object pointer as a function pointer, as POSIX allows.
#define NEXT(function, name)                                                                                           \
    do {                                                                                                               \
        void *found = dlsym(RTLD_NEXT, name);                                                                          \
        memcpy(&(function), &found, sizeof found);                                                                     \
    } while (0)

static __thread int inside; // the witness's own requests pass through unseen

static int64_t now(clockid_t clock)
{
    struct timespec t;
    clock_gettime(clock, &t);
    return (int64_t)t.tv_sec * 1000000000 + t.tv_nsec;
}

// One line in one write, so that lines from two threads never interleave.
static void writeLine(const char *format, ...)
{
    if (witness.out < 0)
        return;
    char line[160];
    va_list args;
    va_start(args, format);
    const int size = vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (size > 0 && size < (int)sizeof line && write(witness.out, line, (size_t)size) < 0)
        return;
}

static marshal_array_fn realMarshal(void)
{
    if (!witness.marshal)
        NEXT(witness.marshal, "wl_proxy_marshal_array_flags");
    return witness.marshal;
}

// A time of the compositor's clock on the monotonic clock.
static int64_t monotonicOf(int64_t ns)
{
    if (witness.clock == CLOCK_MONOTONIC || witness.clock < 0)
        return ns;
    const int64_t before = now(CLOCK_MONOTONIC);
    const int64_t other = now((clockid_t)witness.clock);
    const int64_t after = now(CLOCK_MONOTONIC);
    return ns - other + before / 2 + after / 2;
}

static void syncOutput(void *data, struct wp_presentation_feedback *feedback, struct wl_output *output)
{
    (void)data, (void)feedback, (void)output;
}

static void presented(void *data, struct wp_presentation_feedback *feedback, uint32_t secondsHigh,
                      uint32_t secondsLow, uint32_t nanoseconds, uint32_t refresh, uint32_t sequenceHigh,
                      uint32_t sequenceLow, uint32_t flags)
{
    const int64_t ns = (int64_t)(((uint64_t)secondsHigh << 32) | secondsLow) * 1000000000 + nanoseconds;
    writeLine("presented %lu %lld %u %llu %u\n", (unsigned long)(uintptr_t)data, (long long)monotonicOf(ns), refresh,
              (unsigned long long)(((uint64_t)sequenceHigh << 32) | sequenceLow), flags);
    wp_presentation_feedback_destroy(feedback);
}

static void discarded(void *data, struct wp_presentation_feedback *feedback)
{
    writeLine("discarded %lu\n", (unsigned long)(uintptr_t)data);
    wp_presentation_feedback_destroy(feedback);
}

static const struct wp_presentation_feedback_listener feedbackListener = {syncOutput, presented, discarded};

static void frameDone(void *data, struct wl_callback *callback, uint32_t timeMs)
{
    writeLine("frame %lu %lld %u\n", (unsigned long)(uintptr_t)data, (long long)now(CLOCK_MONOTONIC), timeMs);
    wl_callback_destroy(callback);
}

static const struct wl_callback_listener frameListener = {frameDone};

static void clockId(void *data, struct wp_presentation *presentation, uint32_t clock)
{
    (void)data, (void)presentation;
    witness.clock = (int)clock;
}

static const struct wp_presentation_listener presentationListener = {clockId};

static void global(void *data, struct wl_registry *registry, uint32_t name, const char *interface, uint32_t version)
{
    (void)data, (void)version;
    // Its clock_id comes right after the bind, in the same dispatch as the round trip's end when
    // another thread read them together: the listener has to be there first.
    if (strcmp(interface, wp_presentation_interface.name) == 0 && !witness.presentation) {
        witness.presentation = wl_registry_bind(registry, name, &wp_presentation_interface, 1);
        wp_presentation_add_listener(witness.presentation, &presentationListener, NULL);
    }
}

static void globalRemove(void *data, struct wl_registry *registry, uint32_t name)
{
    (void)data, (void)registry, (void)name;
}

static const struct wl_registry_listener registryListener = {global, globalRemove};

// Reads and dispatches the witness's queue beside the program's own reader.
static void *dispatch(void *unused)
{
    (void)unused;
    struct pollfd fds[2] = {{wl_display_get_fd(witness.display), POLLIN, 0}, {witness.wake, POLLIN, 0}};
    while (!witness.stop) {
        while (wl_display_prepare_read_queue(witness.display, witness.queue) != 0)
            wl_display_dispatch_queue_pending(witness.display, witness.queue);
        wl_display_flush(witness.display);
        if (poll(fds, 2, 200) > 0 && (fds[0].revents & POLLIN) && !witness.stop)
            wl_display_read_events(witness.display);
        else
            wl_display_cancel_read(witness.display);
        wl_display_dispatch_queue_pending(witness.display, witness.queue);
    }
    return NULL;
}

static void start(struct wl_display *display)
{
    const char *path = getenv("ZELTO_WITNESS_FILE");
    if (!display || !path || !*path || witness.display)
        return;
    witness.out = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    if (witness.out < 0) {
        fprintf(stderr, "presentwitness: cannot write %s\n", path);
        return;
    }
    inside = 1;
    witness.display = display;
    witness.queue = wl_display_create_queue(display);
    struct wl_display *wrapper = wl_proxy_create_wrapper(display);
    wl_proxy_set_queue((struct wl_proxy *)wrapper, witness.queue);
    struct wl_registry *registry = wl_display_get_registry(wrapper);
    wl_proxy_wrapper_destroy(wrapper);
    wl_registry_add_listener(registry, &registryListener, NULL);
    wl_display_roundtrip_queue(display, witness.queue);
    if (witness.presentation) {
        wl_display_roundtrip_queue(display, witness.queue);
        writeLine("clock %d\n", witness.clock);
    } else {
        writeLine("clock none\n");
    }
    inside = 0;
    witness.wake = eventfd(0, EFD_CLOEXEC);
    pthread_create(&witness.thread, NULL, dispatch, NULL);
}

struct wl_display *wl_display_connect(const char *name)
{
    static connect_fn real;
    if (!real)
        NEXT(real, "wl_display_connect");
    struct wl_display *display = real(name);
    start(display);
    return display;
}

struct wl_display *wl_display_connect_to_fd(int fd)
{
    static connect_fd_fn real;
    if (!real)
        NEXT(real, "wl_display_connect_to_fd");
    struct wl_display *display = real(fd);
    start(display);
    return display;
}

void wl_display_disconnect(struct wl_display *display)
{
    static disconnect_fn real;
    if (!real)
        NEXT(real, "wl_display_disconnect");
    if (display && display == witness.display) {
        witness.stop = 1;
        const uint64_t one = 1;
        if (write(witness.wake, &one, sizeof one) < 0)
            perror("presentwitness");
        pthread_join(witness.thread, NULL);
        witness.display = NULL;
    }
    real(display);
}

// Asks for the answer about the commit that follows, on the witness's queue.
static void witnessCommit(struct wl_proxy *surface)
{
    const unsigned long n = __atomic_add_fetch(&witness.commits, 1, __ATOMIC_RELAXED);
    writeLine("commit %lu %u %lld\n", n, wl_proxy_get_id(surface), (long long)now(CLOCK_MONOTONIC));
    inside = 1;
    if (witness.presentation) {
        union wl_argument args[2] = {{.o = (struct wl_object *)surface}, {.o = NULL}};
        struct wl_proxy *feedback =
            realMarshal()((struct wl_proxy *)witness.presentation, WP_PRESENTATION_FEEDBACK,
                          &wp_presentation_feedback_interface, 1, 0, args);
        wp_presentation_feedback_add_listener((struct wp_presentation_feedback *)feedback, &feedbackListener,
                                              (void *)(uintptr_t)n);
    }
    // And a frame callback, made through a wrapper of the surface so that it comes on the witness's
    // queue: when the compositor next drew a frame, where it presents nothing, and the frame rate.
    struct wl_proxy *wrapped = wl_proxy_create_wrapper(surface);
    wl_proxy_set_queue(wrapped, witness.queue);
    union wl_argument args[1] = {{.o = NULL}};
    struct wl_proxy *callback =
        realMarshal()(wrapped, SurfaceFrame, &wl_callback_interface, wl_proxy_get_version(surface), 0, args);
    wl_proxy_wrapper_destroy(wrapped);
    wl_callback_add_listener((struct wl_callback *)callback, &frameListener, (void *)(uintptr_t)n);
    inside = 0;
}

// The proxy's interface: the first member of every proxy (its wl_object) points to it.
static const struct wl_interface *interfaceOf(struct wl_proxy *proxy)
{
    return *(const struct wl_interface *const *)proxy;
}

struct wl_proxy *wl_proxy_marshal_flags(struct wl_proxy *proxy, uint32_t opcode, const struct wl_interface *interface,
                                        uint32_t version, uint32_t flags, ...)
{
    union wl_argument args[MaxArguments];
    const struct wl_interface *own = interfaceOf(proxy);
    const char *signature = own->methods[opcode].signature;
    va_list list;
    va_start(list, flags);
    int count = 0;
    for (const char *c = signature; *c && count < MaxArguments; ++c) {
        switch (*c) {
        case 'i':
        case 'h':
            args[count++].i = va_arg(list, int32_t);
            break;
        case 'u':
            args[count++].u = va_arg(list, uint32_t);
            break;
        case 'f':
            args[count++].f = va_arg(list, wl_fixed_t);
            break;
        case 's':
            args[count++].s = va_arg(list, const char *);
            break;
        case 'o':
            args[count++].o = va_arg(list, struct wl_object *);
            break;
        case 'n':
            args[count++].o = va_arg(list, struct wl_object *);
            break;
        case 'a':
            args[count++].a = va_arg(list, struct wl_array *);
            break;
        default: // '?' and the version digits
            break;
        }
    }
    va_end(list);
    if (!inside && witness.display && opcode == SurfaceCommit && own == &wl_surface_interface)
        witnessCommit(proxy);
    return realMarshal()(proxy, opcode, interface, version, flags, args);
}
