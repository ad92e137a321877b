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
#include "pacingclock.h"
#include "picturefile.h"
#include "pictures.h"
#include "pictureview.h"
#include "realtime.h"
#include "stats.h"
#include "steadytimer.h"
#include "tfzelto.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <pthread.h>
#include <sched.h>

using namespace toolkit;

namespace {

constexpr int DefaultCards = 53; // sequence cards recorded, so 52 intervals

struct Round {
    std::vector<double> paints; // ms on the monotonic clock; [0] is the target
    std::vector<double> onsets; // ours only: the onsets the program kept, ms
    std::vector<double> late;   // ours only: onset minus the tick's deadline, ms
    bool realtime = true;       // every tick ran with real-time priority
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

Round recordOurs(int pace, int cards)
{
    TfZelto fZelto;
    (pace == 250 ? fZelto.mSettingsTime25 : fZelto.mSettingsTime50)->trigger();
    fZelto.show();
    waitForFirstPaint(fZelto.imCard);

    Round round;
    QEventLoop loop;
    // Connected after the window's handler: the tick is done, its onset kept by the game.
    QObject::connect(fZelto.tiZelto, &PacingClock::timeout, &fZelto, [&] {
        const game::TGame &game = fZelto.game;
        const auto onset = round.onsets.empty() ? game.TargetOnsetNs() : game.CurrentOnsetNs();
        if (!onset)
            return;
        round.onsets.push_back(nsToMs(*onset));
        // The clock already holds the next deadline; this tick's is one interval before it.
        const std::int64_t tickDeadline =
            fZelto.tiZelto->deadline() - std::int64_t(fZelto.tiZelto->interval()) * 1'000'000;
        round.late.push_back(nsToMs(*onset - tickDeadline));
        round.realtime = round.realtime && threadIsRealtime();
    });
    fZelto.btStart->click();
    recordPaints(loop, fZelto.imCard, round, std::size_t(cards) + 1, timeoutFor(pace, cards));
    fZelto.btStart->click(); // pause; nobody pressed a key
    return round;
}

// A reference pacer drives the picture of the same window, whose own clock stays stopped. The
// tick reads and decodes its card and calls update(), as the program did before its deadline clock.
template <typename Timer, typename Rearm>
Round recordReference(int pace, int cards, Timer &timer, Rearm rearm)
{
    TfZelto fZelto;
    fZelto.show();
    PictureView *view = fZelto.imCard;
    waitForFirstPaint(view);

    Round round;
    QEventLoop loop;
    int tick = 0;
    QObject::connect(&timer, &QTimer::timeout, &fZelto, [&] {
        const int picture = game::FirstFacePictureNumber + tick % game::TDeck::Size;
        view->showImage(ReadPictureFile(QString::fromStdString(game::PicturePath(picture))).image);
        rearm(tick == 0 ? 2 * pace : pace);
        ++tick;
        round.realtime = round.realtime && threadIsRealtime();
    });
    UseRealtimePriority(true); // as the program does for its round
    rearm(1);                  // the first wait after Start
    timer.start();
    recordPaints(loop, view, round, std::size_t(cards) + 1, timeoutFor(pace, cards));
    timer.stop();
    UseRealtimePriority(false);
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

void printRow(const char *name, const PaceFigures &f, bool realtime)
{
    std::printf("  %-34s %8.3f %7.3f %9.3f %8.3f %9.3f %4zu  %s\n", name, bench::mean(f.errors),
                bench::standardDeviation(f.errors), bench::largestAbsolute(f.errors), f.drift, f.targetToFirst,
                f.errors.size(), realtime ? "yes" : "no");
}

void measurePace(int pace, int cards)
{
    const Round ours = recordOurs(pace, cards);
    const Round previous = recordPrevious(pace, cards);
    const Round coarse = recordCoarse(pace, cards);
    const PaceFigures oursPainted = figuresOf(ours.paints, pace);
    const PaceFigures oursOnsets = figuresOf(ours.onsets, pace);
    const PaceFigures previousPainted = figuresOf(previous.paints, pace);
    const PaceFigures coarsePainted = figuresOf(coarse.paints, pace);

    std::printf("Pace %d ms: intervals between sequence cards, error against %d ms (ms)\n", pace, pace);
    std::printf("  %-34s %8s %7s %9s %8s %9s %4s  %s\n", "", "mean err", "SD", "max |err|", "drift", "target->1", "n",
                "real-time");
    printRow("ours, as painted", oursPainted, ours.realtime);
    printRow("ours, the program's onsets", oursOnsets, ours.realtime);
    printRow("previous (PreciseTimer, update())", previousPainted, previous.realtime);
    printRow("coarse (QTimer, re-armed)", coarsePainted, coarse.realtime);
    std::printf("  ours, from the deadline to the onset: median %.3f, largest %.3f (sequence cards)\n",
                bench::median({ours.late.size() > 1 ? ours.late.begin() + 1 : ours.late.end(), ours.late.end()}),
                ours.late.size() > 1 ? *std::max_element(ours.late.begin() + 1, ours.late.end()) : 0.0);
    std::printf("  ratio previous/ours: largest error %.1fx, SD %.1fx, drift %.1fx\n",
                bench::ratio(bench::largestAbsolute(previousPainted.errors), bench::largestAbsolute(oursPainted.errors)),
                bench::ratio(bench::standardDeviation(previousPainted.errors),
                             bench::standardDeviation(oursPainted.errors)),
                bench::ratio(std::abs(previousPainted.drift), std::abs(oursPainted.drift)));
    std::printf("  ratio coarse/ours:   largest error %.1fx, SD %.1fx, drift %.1fx\n\n",
                bench::ratio(bench::largestAbsolute(coarsePainted.errors), bench::largestAbsolute(oursPainted.errors)),
                bench::ratio(bench::standardDeviation(coarsePainted.errors),
                             bench::standardDeviation(oursPainted.errors)),
                bench::ratio(std::abs(coarsePainted.drift), std::abs(oursPainted.drift)));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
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
