// SPDX-License-Identifier: GPL-3.0-or-later
// Cards as the screen shows them: a round paced by the program's pacing clock locked to the
// presentation clock's frames (or on its deadlines alone, with ZELTO_PACE_ON_DEADLINES=1), each card
// painted the way the window paints it, its onset as the presentation clock reports it. Prints, at
// 250 and 500 ms, for a whole round as the game plays it (the target for twice the interval, then 52
// intervals): the error of each interval between onsets against its whole number of frames (the
// target's 2N), paint -> on screen, and how many cards landed on their frame.
#include "monotonicclock.h"
#include "nanoseconds.h"
#include "pacingclock.h"
#include "presentationclock.h"
#include "stats.h"

#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <map>

using namespace timing;

namespace {
class CardWindow : public QWidget {
public:
    std::uint64_t card = 0;
    CardWindow()
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(200, 150);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), QColor::fromHsv(int(card * 47 % 360), 200, 220));
    }
};

struct Card {
    std::int64_t dueNs = 0;
    std::int64_t paintNs = 0;
    std::int64_t onsetNs = -1;
    OnsetSource source = OnsetSource::Paint;
};

void report(int intervalMs, const std::map<std::uint64_t, Card> &cards, std::uint64_t first, std::int64_t periodNs,
            bool locked)
{
    std::vector<double> errors, latencies;
    int onFrame = 0, sources[4] = {};
    const Card *previous = nullptr;
    const std::int64_t frames = periodNs > 0 ? (intervalMs * Ms + periodNs / 2) / periodNs : 0;
    for (const auto &[serial, card] : cards) {
        if (serial < first || card.onsetNs < 0)
            continue;
        ++sources[int(card.source)];
        latencies.push_back(double(card.onsetNs - card.paintNs) / 1e6);
        if (previous) {
            const double shown = double(card.onsetNs - previous->onsetNs) / 1e6;
            const int times = serial == first + 1 ? 2 : 1; // the target: twice a card's frames
            const double expected = times * (frames > 0 ? double(frames * periodNs) / 1e6 : intervalMs);
            errors.push_back(shown - expected);
            if (qEnvironmentVariableIsSet("ZELTO_BENCH_VERBOSE") && std::abs(shown - expected) >= 1.0)
                std::printf("  card %llu: interval %.3f ms\n", (unsigned long long)serial, shown);
            if (std::abs(shown - expected) < 1.0)
                ++onFrame;
        }
        previous = &card;
    }
    if (latencies.empty())
        return;
    std::printf("%4d ms, %-24s  N=%2lld  max|err| %6.3f  SD %6.3f  mean %+6.3f  paint->screen %6.3f / %6.3f / %6.3f"
                "  on frame %2d/%zu  sources s/v/p %d/%d/%d\n",
                intervalMs, locked ? "frame-locked" : "deadlines", (long long)frames, bench::largestAbsolute(errors),
                bench::standardDeviation(errors), bench::mean(errors),
                *std::min_element(latencies.begin(), latencies.end()), bench::median(latencies),
                *std::max_element(latencies.begin(), latencies.end()), onFrame, errors.size(), sources[0], sources[1],
                sources[2]);
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int intervals = qEnvironmentVariableIntValue("ZELTO_BENCH_CARDS") > 1
                              ? qEnvironmentVariableIntValue("ZELTO_BENCH_CARDS") - 1
                              : 52;
    CardWindow window;
    PresentationClock clock;
    PacingClock pacer;
    pacer.lockToFrames(&clock);
    std::map<std::uint64_t, Card> cards;
    std::uint64_t serial = 0;
    std::int64_t lockedPeriod = 0; // the period the round kept to, refined by its cards
    int round = 0;
    const int paces[] = {250, 500};
    std::uint64_t first = 0; // the round's target
    const auto paint = [&] {
        ++serial;
        clock.beforePaint(&window, serial);
        window.card = serial;
        window.repaint();
        const std::int64_t paintNs = MonotonicNs();
        clock.afterPaint(serial, paintNs);
        cards[serial].paintNs = paintNs;
        cards[serial].dueNs = pacer.tickDeadline().value_or(paintNs);
        if (pacer.isFrameLocked())
            lockedPeriod = pacer.lockedPeriodNs();
        if (pacer.isActive()) // in the tick, as the game sets its next wait
            pacer.requestInterval(serial == first ? 2 * paces[round] : paces[round], serial == first ? 2 : 1);
    };
    QObject::connect(&clock, &PresentationClock::presented, &window, [&](std::uint64_t card, const FrameOnset &onset) {
        cards[card].onsetNs = onset.onsetNs;
        cards[card].source = onset.source;
        if (onset.source == OnsetSource::Screen || onset.source == OnsetSource::Vblank)
            pacer.cardPresented(cards[card].dueNs, onset.onsetNs);
    });
    QObject::connect(&pacer, &PacingClock::timeout, &window, paint);
    window.show();
    clock.watch(&window);

    std::printf("Cards as shown on %s: %s\n", qPrintable(QGuiApplication::platformName()),
                qEnvironmentVariableIntValue("ZELTO_PACE_ON_DEADLINES") ? "the pacer on its deadlines"
                                                                        : "the pacer locked to frames");
    bool locked = false;
    QTimer step;
    step.setInterval(50);
    // Each round: a first card outside it and a second for the frames to be measured, then the
    // round: the target (after the 1 ms wait) and `intervals` intervals, the target's among them.
    bool reporting = false;
    std::int64_t warmUntilNs = 0;
    QObject::connect(&step, &QTimer::timeout, &app, [&] {
        if (reporting)
            return;
        if (!pacer.isActive()) {
            if (round == 2) {
                app.quit();
                return;
            }
            if (warmUntilNs == 0) { // the first card, then a second for the clock to measure its frames
                paint();
                warmUntilNs = MonotonicNs() + 1'000'000'000;
                return;
            }
            if (MonotonicNs() < warmUntilNs)
                return;
            warmUntilNs = 0;
            // The round as the game plays it: the target, twice the interval, then the cards.
            pacer.requestInterval(1);
            pacer.setEnabled(true);
            first = serial + 1;
            return;
        }
        locked = locked || pacer.isFrameLocked();
        if (serial >= first + std::uint64_t(intervals)) {
            pacer.setEnabled(false);
            reporting = true;
            QTimer::singleShot(500, &app, [&] {
                report(paces[round], cards, first, lockedPeriod > 0 ? lockedPeriod : clock.framePeriodNs(), locked);
                ++round;
                locked = false;
                reporting = false;
            });
        }
    });
    QTimer::singleShot(1000, &app, [&] { step.start(); });
    app.exec();
    std::printf("Card onsets: %s (frame period measured %.3f ms, reported %.3f ms)\n", qPrintable(clock.describe()),
                double(clock.measuredPeriodNs()) / 1e6, double(clock.reportedPeriodNs()) / 1e6);
    return 0;
}
