// Card pace: the moment each card is really drawn in the window, against the chosen pace.
// Ours is the program's window with its own timer; the reference is a stock QTimer of the
// default (coarse) type, re-armed with setInterval on every tick as a straight port would do.

#include "pictureview.h"
#include "pixels.h"
#include "previewapplication.h"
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
#include <functional>

namespace {

constexpr int DefaultCards = 41; // sequence cards recorded, so 40 intervals

struct PaceFigures {
    std::vector<double> errors; // interval minus pace, ms
    double drift = 0.0;         // last minus first card, minus (n-1) paces, ms
    double targetToFirst = 0.0; // target to first sequence card, ms (twice the pace)
};

// Runs the event loop until `stamps` holds `wanted` entries or the time is up.
void waitForStamps(const std::vector<double> &stamps, std::size_t wanted, int timeoutMs)
{
    QEventLoop loop;
    QTimer poll;
    poll.setTimerType(Qt::CoarseTimer);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (stamps.size() >= wanted)
            loop.quit();
    });
    poll.start(20);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
}

// Blocks until a picture view has drawn the picture it holds.
void waitForFirstPaint(PictureView *view)
{
    bool painted = false;
    QEventLoop loop;
    auto connection = QObject::connect(view, &PictureView::newPicturePainted, &loop, [&] {
        painted = true;
        loop.quit();
    });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    if (!painted)
        loop.exec();
    QObject::disconnect(connection);
    // Let the start-up settle before anything is timed.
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

std::function<void()> recorder(std::vector<double> &stamps)
{
    return [&stamps] { stamps.push_back(bench::monotonicMs()); };
}

std::vector<double> recordOurs(int pace, int cards)
{
    TfZelto fZelto;
    (pace == 250 ? fZelto.mSettingsTime25 : fZelto.mSettingsTime50)->trigger();
    fZelto.show();
    waitForFirstPaint(fZelto.imCard);

    std::vector<double> stamps, ticks;
    QObject::connect(fZelto.imCard, &PictureView::newPicturePainted, &fZelto, recorder(stamps));
    QObject::connect(fZelto.tiZelto, &QTimer::timeout, &fZelto, recorder(ticks));
    fZelto.btStart->click();
    waitForStamps(stamps, cards + 1, (cards + 4) * pace * 2);
    fZelto.btStart->click(); // pause; nobody pressed a key
    if (std::getenv("TRACE"))
        for (std::size_t i = 0; i < stamps.size() && i < ticks.size(); ++i)
            std::printf("tick %8.3f  paint-tick %6.3f  dtick %8.3f dpaint %8.3f\n", ticks[i], stamps[i] - ticks[i],
                        i ? ticks[i] - ticks[i - 1] : 0.0, i ? stamps[i] - stamps[i - 1] : 0.0);
    return stamps;
}

std::vector<double> recordReference(int pace, int cards)
{
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("Game"));
    auto *client = new QWidget(&window);
    window.setCentralWidget(client);
    auto *view = new PictureView(client);
    view->setGeometry(78, 64, 71, 96);
    view->loadFromFile(QStringLiteral("./cmagedeck/155.png"));
    window.resize(660, 239);
    window.show();
    waitForFirstPaint(view);

    std::vector<double> stamps;
    QObject::connect(view, &PictureView::newPicturePainted, &window, recorder(stamps));
    QTimer timer; // the default type, Qt::CoarseTimer
    int tick = 0;
    QObject::connect(&timer, &QTimer::timeout, &window, [&] {
        view->loadFromFile(QStringLiteral("./cmagedeck/%1.png").arg(101 + tick % 52));
        timer.setInterval(tick == 0 ? 2 * pace : pace); // re-armed on every tick
        ++tick;
    });
    timer.start(1);
    waitForStamps(stamps, cards + 1, (cards + 4) * pace * 2);
    timer.stop();
    return stamps;
}

void printRow(const char *name, const PaceFigures &f)
{
    std::printf("  %-26s %9.3f %8.3f %10.3f %9.3f %10.3f  %zu\n", name, bench::mean(f.errors),
                bench::standardDeviation(f.errors), bench::largestAbsolute(f.errors), f.drift, f.targetToFirst,
                f.errors.size());
}

void measurePace(int pace, int cards)
{
    const PaceFigures ours = figuresOf(recordOurs(pace, cards), pace);
    const PaceFigures reference = figuresOf(recordReference(pace, cards), pace);
    std::printf("Pace %d ms: intervals between sequence cards as drawn, error against %d ms (ms)\n", pace, pace);
    std::printf("  %-26s %9s %8s %10s %9s %10s  %s\n", "", "mean err", "SD", "max |err|", "drift", "target->1",
                "intervals");
    printRow("ours (TfZelto, tiZelto)", ours);
    printRow("reference (QTimer, re-arm)", reference);
    std::printf("  ratio reference/ours: largest error %.1fx, drift %.1fx\n\n",
                bench::ratio(bench::largestAbsolute(reference.errors), bench::largestAbsolute(ours.errors)),
                bench::ratio(std::abs(reference.drift), std::abs(ours.drift)));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    UseDesignedPixels();
    PreviewApplication app(argc, argv);
    app.setApplicationDisplayName(QStringLiteral("Card reaction game"));
    const char *cardsText = std::getenv("ZELTO_BENCH_CARDS");
    const int cards = cardsText ? std::max(3, std::atoi(cardsText)) : DefaultCards;
    for (int pace : {250, 500})
        measurePace(pace, cards);
    return 0;
}
