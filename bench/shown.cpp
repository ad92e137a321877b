// SPDX-License-Identifier: GPL-3.0-or-later
// Whole rounds as the desktop showed them, target included, measured by a witness outside the
// program (tests/witness.h: the preloaded presentwitness under Wayland, X's vblanks on a connection
// of the benchmark's own), for two pacers in the same window, the same run and the same conditions:
// - ours: the program's window with its own clocks;
// - the literal port: a precise repeating QTimer (SteadyTimer) driving the same window's picture,
//   read and decoded in the tick and painted with update(), as a line-by-line port would do.
// - under Wayland, the reference: the compositor's own frames, as it presents them to a client that
//   repaints the same window once in every frame (an animation, paced by frame callbacks), sampled
//   2N and then N frames apart: how steady the frames are that cards are shown in.
// For each at 0.25 and 0.5 s: every interval between the screen's onsets against its whole number
// of frames of the measured period (2N for the target, N for every card), the largest error, the SD
// and the cards off their frame; then the CPU of a round and of the idle window, both ways.
#include "gameapplication.h"
#include "monotonicclock.h"
#include "pacingclock.h"
#include "picturefile.h"
#include "pictures.h"
#include "pictureview.h"
#include "scratchhome.h"
#include "stats.h"
#include "steadytimer.h"
#include "tfzelto.h"
#include "windowparts.h"
#include "witness.h"

#include <QEventLoop>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <functional>

using namespace toolkit;
using witness::Ms;

namespace {
bool wayland()
{
    return QGuiApplication::platformName() == QLatin1String("wayland");
}

void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// The cards' paints of a round, the target first, and the desktop's answers.
struct Shown {
    std::vector<std::int64_t> paints;
    std::vector<std::int64_t> onsets; // as the desktop says; -1 where it showed nothing
    std::int64_t periodNs = 0;
};

// Asks the X server for the vblank after each paint, and reads the witness's file.
class Witness {
public:
    explicit Witness(QWindow *window) : window(window)
    {
        if (!wayland() && x.available())
            x.watch(window);
    }
    void painted()
    {
        if (!wayland() && x.available())
            x.ask(std::uint32_t(++asked));
    }
    Shown collect(std::vector<std::int64_t> paints, std::int64_t sinceNs, bool paintedBefore = false)
    {
        runFor(500); // the last answers
        Shown shown;
        shown.paints = std::move(paints);
        if (wayland()) {
            file.read();
            const std::vector<witness::Commit> commits = file.of(witness::WaylandWitness::surfaceOf(window), sinceNs);
            std::int64_t previous = sinceNs;
            for (const std::int64_t paint : shown.paints) {
                shown.onsets.push_back(
                    witness::shownWith(commits, file.feedback, previous, paint, paintedBefore).value_or(-1));
                previous = paint;
            }
            shown.periodNs = witness::measuredPeriod(commits);
        } else {
            const auto &vblanks = x.answers();
            for (std::size_t i = 0; i < shown.paints.size(); ++i) {
                const auto at = vblanks.find(std::uint32_t(first + i + 1));
                shown.onsets.push_back(at == vblanks.end() ? -1 : at->second.first);
            }
            shown.periodNs = 1'000'000'000 / 60; // Xvfb's vblanks
        }
        first = asked;
        return shown;
    }

private:
    QWindow *window;
    witness::WaylandWitness file;
    witness::XWitness x;
    std::size_t asked = 0;
    std::size_t first = 0;
};

struct Figures {
    std::vector<double> errors; // ms, against N frames (2N for the target)
    int offFrame = 0;           // intervals not N frames, or 1 ms or more off
    int notShown = 0;
    std::int64_t n = 0;
};

Figures figuresOf(const Shown &shown, int intervalMs)
{
    Figures f;
    if (shown.periodNs <= 0)
        return f;
    f.n = std::llround(double(intervalMs) * Ms / double(shown.periodNs));
    for (std::size_t i = 0; i < shown.onsets.size(); ++i) {
        if (shown.onsets[i] < 0) {
            ++f.notShown;
            continue;
        }
        if (i == 0 || shown.onsets[i - 1] < 0)
            continue;
        const std::int64_t frames = (i == 1 ? 2 : 1) * f.n;
        const double error = double(shown.onsets[i] - shown.onsets[i - 1] - frames * shown.periodNs) / Ms;
        f.errors.push_back(error);
        f.offFrame += std::abs(error) >= 1.0;
    }
    return f;
}

void printRow(const char *name, const Figures &f)
{
    std::printf("  %-30s N=%2lld  max|err| %7.3f  SD %6.3f  mean %+7.3f  off frame %2d/%zu  not shown %d\n", name,
                (long long)f.n, bench::largestAbsolute(f.errors), bench::standardDeviation(f.errors),
                bench::mean(f.errors), f.offFrame, f.errors.size(), f.notShown);
}

// Share of one core over `ms` of the event loop, in percent.
double cpuOver(int ms)
{
    const double cpu = bench::processCpuMs();
    const double wall = bench::monotonicMs();
    runFor(ms);
    return 100.0 * (bench::processCpuMs() - cpu) / (bench::monotonicMs() - wall);
}

// Ours: Start, the target and `cards` cards, Pause; the paints from the card log.
Shown ours(TfZelto &w, Witness &seen, int cards, double *cpu, int cpuMs)
{
    const std::int64_t since = timing::MonotonicNs();
    const std::size_t first = w.Game().Cards().Size();
    QMetaObject::Connection asking =
        QObject::connect(parts(w).tiZelto, &timing::PacingClock::timeout, &w, [&, logged = first]() mutable {
            if (w.Game().Cards().Size() > logged) {
                logged = w.Game().Cards().Size();
                seen.painted();
            }
        });
    parts(w).btStart->click();
    if (cpu) {
        runFor(1000); // past the target
        *cpu = cpuOver(cpuMs);
    }
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (w.Game().Cards().Size() > first + std::size_t(cards))
            loop.quit();
    });
    check.start(5);
    QTimer::singleShot((cards + 4) * 2000, &loop, &QEventLoop::quit);
    loop.exec();
    runFor(100);
    parts(w).btStart->click();
    QObject::disconnect(asking);
    std::vector<std::int64_t> paints;
    for (std::size_t i = first; i < w.Game().Cards().Size() && i <= first + std::size_t(cards); ++i)
        paints.push_back(w.Game().Cards().Show(i).paintNs);
    return seen.collect(paints, since);
}

// The literal port: a SteadyTimer drives the picture of the same window, whose own clock stays stopped.
Shown port(TfZelto &w, Witness &seen, int intervalMs, int cards, double *cpu, int cpuMs)
{
    const std::int64_t since = timing::MonotonicNs();
    PictureView *view = parts(w).imCard;
    SteadyTimer timer;
    std::vector<std::int64_t> paints;
    int tick = 0;
    QObject::connect(&timer, &QTimer::timeout, &w, [&] {
        const int picture = game::FirstFacePictureNumber + tick % game::TDeck::Size;
        view->showImage(
            ReadPictureFile(QString::fromStdString(game::PicturePath(picture)), view->devicePixelRatioF()).image);
        timer.requestInterval(tick == 0 ? 2 * intervalMs : intervalMs);
        ++tick;
    });
    QMetaObject::Connection painted = QObject::connect(view, &PictureView::newPicturePainted, &w, [&] {
        if (std::size_t(tick) <= paints.size()) // a paint of no tick's card (the window's own)
            return;
        paints.push_back(timing::MonotonicNs());
        QTimer::singleShot(0, &w, [&] { seen.painted(); }); // after the paint is handed over
    });
    timer.requestInterval(1);
    timer.start();
    if (cpu) {
        runFor(1000);
        *cpu = cpuOver(cpuMs);
    }
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (paints.size() > std::size_t(cards))
            loop.quit();
    });
    check.start(5);
    QTimer::singleShot((cards + 4) * 2 * intervalMs + 2000, &loop, &QEventLoop::quit);
    loop.exec();
    timer.stop();
    QObject::disconnect(painted);
    paints.resize(std::min(paints.size(), std::size_t(cards) + 1));
    return seen.collect(paints, since, true); // stamped in the paint, committed after it
}

// Hands the events of one object to a function, as long as it lives.
class EventHook : public QObject {
public:
    EventHook(QObject *watched, std::function<void(QEvent *)> seen) : watched(watched), seen(std::move(seen))
    {
        watched->installEventFilter(this);
    }
    ~EventHook() override { watched->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        seen(event);
        return false;
    }

private:
    QObject *watched;
    std::function<void(QEvent *)> seen;
};

// The reference: the same window as an animation repaints it, once in every frame (each frame's
// update request asks for the next, which Wayland's frame callbacks pace), its frames taken as a
// round would take them: the first, 2N frames on, then every N frames.
Shown everyFrame(TfZelto &w, int intervalMs, int cards)
{
    const std::int64_t since = timing::MonotonicNs();
    QWidget *view = parts(w).imCard;
    QWindow *window = w.windowHandle();
    bool on = true;
    EventHook again(window, [&](QEvent *event) {
        if (on && event->type() == QEvent::UpdateRequest) {
            view->update();
            window->requestUpdate();
        }
    });
    window->requestUpdate();
    runFor(int((cards + 3) * std::int64_t(intervalMs) + 1000));
    on = false;
    runFor(500); // the last answers
    Shown shown;
    witness::WaylandWitness file;
    file.read();
    std::vector<std::int64_t> frames;
    for (const witness::Commit &c : file.of(witness::WaylandWitness::surfaceOf(w.windowHandle()), since))
        if (const std::optional<std::int64_t> at = witness::shownAt(c, file.feedback))
            if (frames.empty() || *at > frames.back() + Ms) // one time a frame
                frames.push_back(*at);
    shown.periodNs = witness::measuredPeriod(frames);
    if (shown.periodNs <= 0 || frames.size() < 2)
        return shown;
    const std::int64_t n = std::max<std::int64_t>(1, std::llround(double(intervalMs) * Ms / double(shown.periodNs)));
    // After the run's first eighth: its first frames are the compositor's warm-up.
    for (std::size_t i = frames.size() / 8, k = 0; i < frames.size() && k <= std::size_t(cards);
         i += (k == 0 ? 2 : 1) * n, ++k)
        shown.onsets.push_back(frames[i]);
    return shown;
}
} // namespace

int main(int argc, char *argv[])
{
    const ScratchHome scratch;
    GameApplication app(argc, argv);
    const int cards =
        qEnvironmentVariableIntValue("ZELTO_BENCH_CARDS") > 2 ? qEnvironmentVariableIntValue("ZELTO_BENCH_CARDS") : 20;
    const int seconds = qEnvironmentVariableIntValue("ZELTO_BENCH_SECONDS") > 0
                            ? qEnvironmentVariableIntValue("ZELTO_BENCH_SECONDS")
                            : 5;
    if (wayland() && !witness::WaylandWitness::loaded()) {
        std::fprintf(stderr, "bench_shown: run with LD_PRELOAD=libpresentwitness.so and ZELTO_WITNESS_FILE\n");
        return 1;
    }
    std::printf("Rounds as shown on %s (%s), the target and %d cards, measured by the witness (ms)\n",
                qgetenv("ZELTO_BENCH_DESKTOP").isEmpty() ? qPrintable(QGuiApplication::platformName())
                                                         : qgetenv("ZELTO_BENCH_DESKTOP").constData(),
                qPrintable(QGuiApplication::platformName()), cards);
    for (const int interval : {250, 500}) {
        TfZelto w;
        (interval == 250 ? parts(w).mSettingsTime25 : parts(w).mSettingsTime50)->trigger();
        w.show();
        runFor(1000);
        Witness seen(w.windowHandle());
        const Shown a = ours(w, seen, cards, nullptr, 0);
        Shown b = port(w, seen, interval, cards, nullptr, 0);
        if (b.periodNs <= 0) // the port asks for no frames: the same screen's period, measured with ours
            b.periodNs = a.periodNs;
        std::printf(" %d ms (frame period measured %.3f ms)\n", interval, double(a.periodNs) / Ms);
        printRow("ours", figuresOf(a, interval));
        printRow("literal port (QTimer)", figuresOf(b, interval));
        if (wayland())
            printRow("every frame (reference)", figuresOf(everyFrame(w, interval, cards), interval));
    }
    {
        TfZelto w;
        parts(w).mSettingsTime25->trigger();
        w.show();
        runFor(1000);
        Witness seen(w.windowHandle());
        const double idle = cpuOver(seconds * 1000);
        double oursCpu = 0, portCpu = 0;
        ours(w, seen, 1, &oursCpu, seconds * 1000);
        port(w, seen, 250, 1, &portCpu, seconds * 1000);
        std::printf(" CPU, share of one core over %d s: idle %.3f %%; a round at 0.25 s: ours %.3f %%, literal port "
                    "%.3f %% (ratio %.2f)\n\n",
                    seconds, idle, oursCpu, portCpu, bench::ratio(oursCpu, portCpu));
    }
    std::fflush(stdout);
    return 0;
}
