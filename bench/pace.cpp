// Card pace: the moment each card is really drawn in the window, against the chosen pace.
// Ours is the program's window with its own timer; the reference is a stock QTimer of the
// default (coarse) type, re-armed with setInterval on every tick as a straight port would do.

#include "gameapplication.h"
#include "pacingclock.h"
#include "picturefile.h"
#include "pictures.h"
#include "pictureview.h"
#include "stats.h"
#include "steadytimer.h"
#include "tfzelto.h"

#include <QEventLoop>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace toolkit;

namespace {

constexpr int DefaultCards = 41; // sequence cards recorded, so 40 intervals

struct PaceFigures {
    std::vector<double> errors; // interval minus pace, ms
    double drift = 0.0;         // last minus first card, minus (n-1) paces, ms
    double targetToFirst = 0.0; // target to first sequence card, ms (twice the pace)
};

// Records the moment of each call; ends `loop` once `wanted` moments are in.
class Recorder {
public:
    Recorder(QEventLoop &loop, std::size_t wanted) : loop(loop), wanted(wanted) {}
    void operator()()
    {
        stamps->push_back(bench::monotonicMs());
        if (stamps->size() == wanted)
            loop.quit();
    }
    std::shared_ptr<std::vector<double>> stamps = std::make_shared<std::vector<double>>();

private:
    QEventLoop &loop;
    std::size_t wanted;
};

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

// Runs the loop until the recorder has its moments, or for at most `timeoutMs`.
void runUntilRecorded(QEventLoop &loop, int timeoutMs)
{
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
}

// Also gives, for each card, the time from the end of its tick to its paint.
std::vector<double> recordOurs(int pace, int cards, std::vector<double> &latencies)
{
    TfZelto fZelto;
    (pace == 250 ? fZelto.mSettingsTime25 : fZelto.mSettingsTime50)->trigger();
    fZelto.show();
    waitForFirstPaint(fZelto.imCard);

    QEventLoop loop;
    const Recorder paints(loop, cards + 1);
    const Recorder ticks(loop, 0); // connected after the window's handler: the end of each tick
    QObject::connect(fZelto.imCard, &PictureView::newPicturePainted, &fZelto, paints);
    QObject::connect(fZelto.tiZelto, &PacingClock::timeout, &fZelto, ticks);
    fZelto.btStart->click();
    runUntilRecorded(loop, (cards + 4) * pace * 2);
    fZelto.btStart->click(); // pause; nobody pressed a key
    const std::vector<double> &painted = *paints.stamps;
    for (std::size_t i = 0; i < painted.size() && i < ticks.stamps->size(); ++i)
        latencies.push_back(painted[i] - (*ticks.stamps)[i]);
    return painted;
}

std::vector<double> recordReference(int pace, int cards)
{
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("Game"));
    auto *client = new QWidget(&window);
    window.setCentralWidget(client);
    auto *view = new PictureView(client);
    view->setGeometry(78, 64, 71, 96);
    view->showImage(ReadPictureFile(QStringLiteral("./cmagedeck/155.png")).image);
    window.resize(660, 239);
    window.show();
    waitForFirstPaint(view);

    QEventLoop loop;
    const Recorder paints(loop, cards + 1);
    QObject::connect(view, &PictureView::newPicturePainted, &window, paints);
    QTimer timer; // the default type, Qt::CoarseTimer
    int tick = 0;
    QObject::connect(&timer, &QTimer::timeout, &window, [&] {
        view->showImage(
            ReadPictureFile(
                QStringLiteral("./cmagedeck/%1.png").arg(game::FirstFacePictureNumber + tick % game::TDeck::Size))
                .image);
        timer.setInterval(tick == 0 ? 2 * pace : pace); // re-armed on every tick
        ++tick;
    });
    timer.start(1);
    runUntilRecorded(loop, (cards + 4) * pace * 2);
    timer.stop();
    return *paints.stamps;
}

void printRow(const char *name, const PaceFigures &f)
{
    std::printf("  %-26s %9.3f %8.3f %10.3f %9.3f %10.3f  %zu\n", name, bench::mean(f.errors),
                bench::standardDeviation(f.errors), bench::largestAbsolute(f.errors), f.drift, f.targetToFirst,
                f.errors.size());
}

void measurePace(int pace, int cards)
{
    std::vector<double> latencies;
    const PaceFigures ours = figuresOf(recordOurs(pace, cards, latencies), pace);
    const PaceFigures reference = figuresOf(recordReference(pace, cards), pace);
    std::printf("Pace %d ms: intervals between sequence cards as drawn, error against %d ms (ms)\n", pace, pace);
    std::printf("  %-26s %9s %8s %10s %9s %10s  %s\n", "", "mean err", "SD", "max |err|", "drift", "target->1",
                "intervals");
    printRow("ours (TfZelto, tiZelto)", ours);
    printRow("reference (QTimer, re-arm)", reference);
    std::printf("  ours, from the end of the tick to the paint: median %.3f, largest %.3f\n", bench::median(latencies),
                latencies.empty() ? 0.0 : *std::max_element(latencies.begin(), latencies.end()));
    std::printf("  ratio reference/ours: largest error %.1fx, drift %.1fx\n\n",
                bench::ratio(bench::largestAbsolute(reference.errors), bench::largestAbsolute(ours.errors)),
                bench::ratio(std::abs(reference.drift), std::abs(ours.drift)));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    GameApplication app(argc, argv);
    const char *cardsText = std::getenv("ZELTO_BENCH_CARDS");
    const int cards = cardsText ? std::max(3, std::atoi(cardsText)) : DefaultCards;
    for (int pace : {250, 500})
        measurePace(pace, cards);
    return 0;
}
