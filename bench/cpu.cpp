// SPDX-License-Identifier: GPL-3.0-or-later
// CPU time of the program's window as a share of one core: idle with the window open, then during
// a round at 250 ms a card; and, in the same run and the same kind of window, the literal
// timer-driven port: a stock QTimer re-armed on every tick, each tick reading its card and showing
// it with update(), no presentation clock. Runs under whatever platform QT_QPA_PLATFORM names.

#include "gameapplication.h"
#include "picturefile.h"
#include "pictures.h"
#include "pictureview.h"
#include "stats.h"
#include "tfzelto.h"
#include "windowparts.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

using namespace toolkit;
using namespace timing;

namespace {

void runEventLoopFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// Share of one core, in percent, used by the whole process while the event loop runs `ms`.
double cpuShareOver(int ms)
{
    const double cpu = bench::processCpuMs();
    const double wall = bench::monotonicMs();
    runEventLoopFor(ms);
    return 100.0 * (bench::processCpuMs() - cpu) / (bench::monotonicMs() - wall);
}

struct Figures {
    double idle = 0;
    double round = 0;
    int cards = 0;
};

Figures measureOurs(int ms)
{
    Figures f;
    TfZelto fZelto;
    fZelto.show();
    runEventLoopFor(1500); // shown, its frames measured
    f.idle = cpuShareOver(ms);
    parts(fZelto).mSettingsTime25->trigger();
    parts(fZelto).btStart->click();
    runEventLoopFor(1000); // past the target and into the sequence
    QObject::connect(parts(fZelto).imCard, &PictureView::newPicturePainted, &fZelto, [&f] { ++f.cards; });
    f.round = cpuShareOver(ms);
    parts(fZelto).btStart->click(); // Pause
    return f;
}

Figures measurePort(int ms)
{
    Figures f;
    TfZelto fZelto; // its own clock stays stopped: the timer below drives its picture
    fZelto.show();
    PictureView *view = parts(fZelto).imCard;
    runEventLoopFor(1500);
    f.idle = cpuShareOver(ms);
    QTimer timer; // Qt::CoarseTimer, re-armed with setInterval on every tick
    int tick = 0;
    QObject::connect(&timer, &QTimer::timeout, &fZelto, [&] {
        const int picture = game::FirstFacePictureNumber + tick % game::TDeck::Size;
        view->showImage(
            ReadPictureFile(QString::fromStdString(game::PicturePath(picture)), view->devicePixelRatioF()).image);
        timer.setInterval(tick == 0 ? 500 : 250);
        ++tick;
    });
    QObject::connect(view, &PictureView::newPicturePainted, &fZelto, [&f] { ++f.cards; });
    timer.setInterval(1);
    timer.start();
    runEventLoopFor(1000);
    f.cards = 0;
    f.round = cpuShareOver(ms);
    timer.stop();
    return f;
}

} // namespace

int main(int argc, char *argv[])
{
    GameApplication app(argc, argv);
    const char *secondsText = std::getenv("ZELTO_BENCH_SECONDS");
    const int ms = 1000 * (secondsText ? std::max(1, std::atoi(secondsText)) : 10);

    // In turns, so that a change of the machine's load falls on both.
    const Figures ours = measureOurs(ms);
    const Figures port = measurePort(ms);

    std::printf("CPU, share of one core over %d s (%s)\n", ms / 1000, qPrintable(QGuiApplication::platformName()));
    std::printf("  %-40s %8s %8s %6s\n", "", "idle", "round", "cards");
    std::printf("  %-40s %7.3f%% %7.3f%% %6d\n", "ours (presentation clock, frames)", ours.idle, ours.round,
                ours.cards);
    std::printf("  %-40s %7.3f%% %7.3f%% %6d\n", "the literal port (QTimer, update())", port.idle, port.round,
                port.cards);
    std::printf("  ours - port in a round: %+.3f %% of a core\n\n", ours.round - port.round);
    return 0;
}
