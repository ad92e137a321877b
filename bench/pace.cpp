// SPDX-License-Identifier: GPL-3.0-or-later
// Card pace: the moment each card is really drawn in the window, against the chosen pace, for three
// pacers in the same window, the same harness and the same process:
// - ours: the program's window with its own clock (deadlines on the monotonic clock, the next picture
//   decoded ahead and painted in the tick);
// - the previous design: a precise QTimer (SteadyTimer), the picture read and decoded in the tick,
//   the paint deferred with update();
// - coarse: a stock QTimer of the default type, re-armed with setInterval on every tick, the picture
//   read in the tick and painted with update().
// Each round asks for real-time priority as the program does; whether it was granted is printed.

#include "gameapplication.h"
#include "monotonicclock.h"
#include "nanoseconds.h"
#include "pacingclock.h"
#include "picturefile.h"
#include "pictures.h"
#include "pictureview.h"
#include "realtime.h"
#include "scratchhome.h"
#include "stats.h"
#include "steadytimer.h"
#include "tfzelto.h"
#include "windowparts.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <pthread.h>
#include <sched.h>

using namespace toolkit;
using namespace timing;

namespace {

constexpr int DefaultCards = 53; // sequence cards recorded, so 52 intervals

struct Round {
    std::vector<double> paints; // ms on the monotonic clock; [0] is the target
    std::vector<double> onsets; // ours only: the onsets the program kept, ms
    std::vector<double> late;   // ours only: onset minus the tick's deadline, ms
    std::vector<double> wake;   // ours only: the clock's wake-up minus the tick's deadline, ms
    std::size_t stops = 0;      // ours only: judged stops in the round
    double startToTarget = 0.0; // from Start to the target's paint, ms (the first wait is 1 ms)
    bool realtime = true;       // every tick ran with real-time priority
};

// Stamps the moment the event loop hands the clock its system timer's wake-up, before the tick runs.
class WakeStamp : public QObject {
public:
    explicit WakeStamp(QObject *notifier) { notifier->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::SockAct)
            at = MonotonicNs();
        return false;
    }
    std::int64_t at = 0;
};

struct PaceFigures {
    std::vector<double> errors; // interval minus pace, ms
    double drift = 0.0;         // last minus first card, minus (n-1) paces, ms
    double targetToFirst = 0.0; // target to first sequence card, ms (twice the pace)
};

bool threadIsRealtime()
{
    int policy = SCHED_OTHER;
    sched_param param{};
    pthread_getschedparam(pthread_self(), &policy, &param);
    return policy == SCHED_FIFO || policy == SCHED_RR;
}

double nsToMs(std::int64_t ns)
{
    return static_cast<double>(ns) / 1e6;
}

// Blocks until a picture view has drawn the picture it holds, then lets the start-up settle.
void waitForFirstPaint(PictureView *view)
{
    QEventLoop loop;
    QObject::connect(view, &PictureView::newPicturePainted, &loop, &QEventLoop::quit);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    QEventLoop settle;
    QTimer::singleShot(300, &settle, &QEventLoop::quit);
    settle.exec();
}

// Runs `loop` until `round` has `wanted` paints, or for at most `timeoutMs`.
void recordPaints(QEventLoop &loop, PictureView *view, Round &round, std::size_t wanted, int timeoutMs)
{
    QObject::connect(view, &PictureView::newPicturePainted, &loop, [&] {
        round.paints.push_back(bench::monotonicMs());
        if (round.paints.size() == wanted)
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
}

int timeoutFor(int pace, int cards)
{
    return (cards + 4) * pace * 2;
}

// stamps[0] is the target, the rest the sequence cards.
PaceFigures figuresOf(const std::vector<double> &stamps, int pace)
{
    PaceFigures figures;
    if (stamps.size() < 3)
        return figures;
    figures.targetToFirst = stamps[1] - stamps[0];
    for (std::size_t i = 2; i < stamps.size(); ++i)
        figures.errors.push_back(stamps[i] - stamps[i - 1] - pace);
    figures.drift = stamps.back() - stamps[1] - static_cast<double>(stamps.size() - 2) * pace;
    return figures;
}

// With records, Remember settings and results is on and player 1 stops on every card but the
// target, a third of the pace after its tick, so that a stop goes to the results store each card.
Round recordOurs(int pace, int cards, bool records = false)
{
    TfZelto fZelto;
    (pace == 250 ? parts(fZelto).mSettingsTime25 : parts(fZelto).mSettingsTime50)->trigger();
    if (records)
        parts(fZelto).mSettingsRemember->trigger();
    fZelto.show();
    waitForFirstPaint(parts(fZelto).imCard);

    Round round;
    QEventLoop loop;
    auto *notifier = parts(fZelto).tiZelto->findChild<QSocketNotifier *>();
    WakeStamp wake(notifier ? static_cast<QObject *>(notifier) : parts(fZelto).tiZelto);
    // Connected after the window's handler: the tick is done, its onset kept by the game.
    QObject::connect(parts(fZelto).tiZelto, &PacingClock::timeout, &fZelto, [&] {
        const game::TGame &game = fZelto.Game();
        const auto onset = round.onsets.empty() ? game.TargetOnsetNs() : game.CurrentOnsetNs();
        if (!onset)
            return;
        round.onsets.push_back(nsToMs(*onset));
        // The clock already holds the next deadline; this tick's is one interval before it.
        const std::int64_t tickDeadline = parts(fZelto).tiZelto->deadline() - parts(fZelto).tiZelto->interval() * Ms;
        round.late.push_back(nsToMs(*onset - tickDeadline));
        round.wake.push_back(nsToMs(wake.at - tickDeadline));
        round.realtime = round.realtime && threadIsRealtime();
        if (records)
            QTimer::singleShot(pace / 3, &fZelto, [&fZelto] {
                if (fZelto.Game().sPhase() == "seq" && fZelto.Game().cCurrent() != fZelto.Game().cTarget())
                    press(fZelto, parts(fZelto).edKey1->text());
            });
    });
    const double start = bench::monotonicMs();
    parts(fZelto).btStart->click();
    recordPaints(loop, parts(fZelto).imCard, round, std::size_t(cards) + 1, timeoutFor(pace, cards));
    parts(fZelto).btStart->click(); // pause
    round.stops = fZelto.Game().Log().Size();
    if (!round.paints.empty())
        round.startToTarget = round.paints[0] - start;
    return round;
}

// A reference pacer drives the picture of the same window, whose own clock stays stopped. The
// tick reads and decodes its card and calls update(), as the program did before its deadline clock.
template <typename Timer, typename Rearm> Round recordReference(int pace, int cards, Timer &timer, Rearm rearm)
{
    TfZelto fZelto;
    fZelto.show();
    PictureView *view = parts(fZelto).imCard;
    waitForFirstPaint(view);

    Round round;
    QEventLoop loop;
    int tick = 0;
    QObject::connect(&timer, &QTimer::timeout, &fZelto, [&] {
        const int picture = game::FirstFacePictureNumber + tick % game::TDeck::Size;
        view->showImage(
            ReadPictureFile(QString::fromStdString(game::PicturePath(picture)), view->devicePixelRatioF()).image);
        rearm(tick == 0 ? 2 * pace : pace);
        ++tick;
        round.realtime = round.realtime && threadIsRealtime();
    });
    const double start = bench::monotonicMs();
    rearm(1); // the first wait after Start
    timer.start();
    UseRealtimePriority(true); // as the program does for its round
    recordPaints(loop, view, round, std::size_t(cards) + 1, timeoutFor(pace, cards));
    timer.stop();
    UseRealtimePriority(false);
    if (!round.paints.empty())
        round.startToTarget = round.paints[0] - start;
    return round;
}

Round recordPrevious(int pace, int cards)
{
    SteadyTimer timer; // Qt::PreciseTimer; the period restarts only when the interval changes
    return recordReference(pace, cards, timer, [&timer](int ms) { timer.requestInterval(ms); });
}

Round recordCoarse(int pace, int cards)
{
    QTimer timer; // the default type, Qt::CoarseTimer
    return recordReference(pace, cards, timer, [&timer](int ms) { timer.setInterval(ms); });
}

void printRow(const char *name, const PaceFigures &f, const Round &round)
{
    std::printf("  %-34s %8.3f %7.3f %9.3f %8.3f %9.3f %9.3f %4zu  %s\n", name, bench::mean(f.errors),
                bench::standardDeviation(f.errors), bench::largestAbsolute(f.errors), f.drift, round.startToTarget,
                f.targetToFirst, f.errors.size(), round.realtime ? "yes" : "no");
}

// Median and largest of a tick figure over the sequence cards (the first entry is the target's).
void printSpread(const char *name, const std::vector<double> &values)
{
    const std::vector<double> sequence(values.size() > 1 ? values.begin() + 1 : values.end(), values.end());
    std::printf("  ours, %s: median %.3f, largest %.3f\n", name, bench::median(sequence),
                sequence.empty() ? 0.0 : *std::max_element(sequence.begin(), sequence.end()));
}

void measurePace(int pace, int cards)
{
    const Round ours = recordOurs(pace, cards);
    const Round previous = recordPrevious(pace, cards);
    const Round coarse = recordCoarse(pace, cards);
    const Round recorded = recordOurs(pace, cards, true);
    const PaceFigures oursPainted = figuresOf(ours.paints, pace);
    const PaceFigures oursOnsets = figuresOf(ours.onsets, pace);
    const PaceFigures previousPainted = figuresOf(previous.paints, pace);
    const PaceFigures coarsePainted = figuresOf(coarse.paints, pace);

    std::printf("Pace %d ms: intervals between sequence cards, error against %d ms (ms)\n", pace, pace);
    std::printf("  %-34s %8s %7s %9s %8s %9s %9s %4s  %s\n", "", "mean err", "SD", "max |err|", "drift", "start->t",
                "t->1", "n", "real-time");
    printRow("ours, as painted", oursPainted, ours);
    printRow("ours, the program's onsets", oursOnsets, ours);
    printRow("previous (PreciseTimer, update())", previousPainted, previous);
    printRow("coarse (QTimer, re-armed)", coarsePainted, coarse);
    printRow("ours, records on, a stop a card", figuresOf(recorded.paints, pace), recorded);
    std::printf("  ours, records on: %zu stops handed to the results store\n", recorded.stops);
    printSpread("deadline to wake-up", ours.wake);
    printSpread("wake-up to onset", [&] {
        std::vector<double> tick;
        for (std::size_t i = 0; i < ours.late.size() && i < ours.wake.size(); ++i)
            tick.push_back(ours.late[i] - ours.wake[i]);
        return tick;
    }());
    std::printf(
        "  ratio previous/ours: largest error %.1fx, SD %.1fx, drift %.1fx\n",
        bench::ratio(bench::largestAbsolute(previousPainted.errors), bench::largestAbsolute(oursPainted.errors)),
        bench::ratio(bench::standardDeviation(previousPainted.errors), bench::standardDeviation(oursPainted.errors)),
        bench::ratio(std::abs(previousPainted.drift), std::abs(oursPainted.drift)));
    std::printf(
        "  ratio coarse/ours:   largest error %.1fx, SD %.1fx, drift %.1fx\n\n",
        bench::ratio(bench::largestAbsolute(coarsePainted.errors), bench::largestAbsolute(oursPainted.errors)),
        bench::ratio(bench::standardDeviation(coarsePainted.errors), bench::standardDeviation(oursPainted.errors)),
        bench::ratio(std::abs(coarsePainted.drift), std::abs(oursPainted.drift)));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    const ScratchHome scratch;
    GameApplication app(argc, argv);
    const char *cardsText = std::getenv("ZELTO_BENCH_CARDS");
    const int cards = cardsText ? std::max(3, std::atoi(cardsText)) : DefaultCards;
    const char *condition = std::getenv("ZELTO_BENCH_CONDITION");
    std::printf("Pace under %s, %s\n\n", qPrintable(QGuiApplication::platformName()),
                condition ? condition : "no extra load");
    for (int pace : {250, 500})
        measurePace(pace, cards);
    return 0;
}
