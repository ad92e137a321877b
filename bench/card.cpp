// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of showing one card in the program's window: load and decode of its picture into
// imCard, then a repaint, for each of the 52 faces over several passes.

#include "gameapplication.h"
#include "picturefile.h"
#include "pictures.h"
#include "pictureview.h"
#include "stats.h"
#include "tfzelto.h"
#include "windowparts.h"

#include <QEventLoop>
#include <QTimer>
#include <cstdio>

using namespace toolkit;
using namespace timing;

namespace {
// At 52 faces a pass, 20 passes give 1,040 samples for each figure.
constexpr int Passes = 20;
}

int main(int argc, char *argv[])
{
    GameApplication app(argc, argv);
    TfZelto fZelto;
    fZelto.show();
    // Half a second of event handling lets the window's first showing finish before timing starts,
    // so that start-up work stays out of the first samples.
    QEventLoop settle;
    QTimer::singleShot(500, &settle, &QEventLoop::quit);
    settle.exec();

    std::vector<double> whole, load, draw;
    for (int pass = 0; pass < Passes; ++pass) {
        for (int number = game::FirstFacePictureNumber; number <= game::LastFacePictureNumber; ++number) {
            // Built before the clock is read, so formatting the path is not timed.
            const QString path = QStringLiteral("./cmagedeck/%1.png").arg(number);
            const double start = bench::monotonicMs();
            parts(fZelto).imCard->showImage(ReadPictureFile(path).image);
            const double loaded = bench::monotonicMs();
            // repaint() paints before it returns; update() would only queue a paint, and no event
            // loop runs here to deliver it.
            parts(fZelto).imCard->repaint();
            const double drawn = bench::monotonicMs();
            // The middle reading ends the load and begins the draw, so for each card the two parts
            // add up to the whole.
            whole.push_back(drawn - start);
            load.push_back(loaded - start);
            draw.push_back(drawn - loaded);
        }
    }
    std::printf("Per card, %zu showings (52 faces x %d passes), ms\n", whole.size(), Passes);
    std::printf("  %-28s %8s %8s %8s\n", "", "median", "mean", "max");
    // Means of the parts add up to this row's; medians and maxima need not, as they can come from
    // different cards.
    std::printf("  %-28s %8.3f %8.3f %8.3f\n", "load+decode+repaint", bench::median(whole), bench::mean(whole),
                *std::max_element(whole.begin(), whole.end()));
    std::printf("  %-28s %8.3f %8.3f %8.3f\n", "  ReadPictureFile + showImage", bench::median(load), bench::mean(load),
                *std::max_element(load.begin(), load.end()));
    std::printf("  %-28s %8.3f %8.3f %8.3f\n\n", "  repaint", bench::median(draw), bench::mean(draw),
                *std::max_element(draw.begin(), draw.end()));
    return 0;
}
