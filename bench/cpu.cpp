// SPDX-License-Identifier: GPL-3.0-or-later
// CPU time of the program's window as a share of one core: idle with the window open, then
// during a round at 250 ms a card. Runs under whatever platform QT_QPA_PLATFORM names.

#include "gameapplication.h"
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

} // namespace

int main(int argc, char *argv[])
{
    GameApplication app(argc, argv);
    const char *secondsText = std::getenv("ZELTO_BENCH_SECONDS");
    const int ms = 1000 * (secondsText ? std::max(1, std::atoi(secondsText)) : 10);

    TfZelto fZelto;
    fZelto.show();
    runEventLoopFor(1000);
    const double idle = cpuShareOver(ms);

    parts(fZelto).mSettingsTime25->trigger();
    parts(fZelto).btStart->click();
    runEventLoopFor(1000); // past the target and into the sequence
    int cards = 0;
    QObject::connect(parts(fZelto).imCard, &PictureView::newPicturePainted, &fZelto, [&cards] { ++cards; });
    const double round = cpuShareOver(ms);

    std::printf("CPU, share of one core over %d s (%s)\n", ms / 1000, qPrintable(QGuiApplication::platformName()));
    std::printf("  idle, window open       %8.3f %%\n", idle);
    std::printf("  round at 250 ms a card  %8.3f %%  (%d cards drawn)\n\n", round, cards);
    return 0;
}
