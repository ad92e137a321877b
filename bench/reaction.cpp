// SPDX-License-Identifier: GPL-3.0-or-later
// The error of the measured reaction time. The program's window plays rounds at 0.25 s a card; after
// each card's onset a second thread presses player 1's stop key at a known delay (10-200 ms): under
// X through XTest, so that the X server stamps the event as for a real keyboard, elsewhere by posting
// the key event to the window, as a platform without stamps delivers it. The true delay is from the
// card's onset to the moment of the press; the error is the logged reaction time minus that delay.
// For reference, the error had the program taken every press at its receipt.

#include "gameapplication.h"
#include "keytime.h"
#include "monotonicclock.h"
#include "onecharedit.h"
#include "pacingclock.h"
#include "stats.h"
#include "tfzelto.h"
#include "windowparts.h"

#include <QAction>
#include <QInputDevice>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <optional>
#include <random>
#include <thread>

#ifdef ZELTO_BENCH_XTEST
#include "xtestkeys.h"
#endif

namespace {

struct Press {
    std::int64_t atNs; // when to press, monotonic
    std::int64_t onsetNs;
    game::TCard card; // on show since the onset
};

// Presses keys at given moments, from its own thread: the GUI thread may be busy painting then.
class Presser {
public:
    explicit Presser(QWidget *target) : target(target)
    {
#ifdef ZELTO_BENCH_XTEST
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            keys = std::make_unique<XTestKeys>(0x79); // XK_y
        if (keys && !keys->valid())
            keys.reset();
#endif
        QInputDevice::primaryKeyboard(); // made here, in the GUI thread, before any key event needs it
        worker = std::thread([this] { run(); });
    }
    ~Presser()
    {
        {
            const std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        worker.join();
    }

    bool throughXServer() const
    {
#ifdef ZELTO_BENCH_XTEST
        return keys != nullptr;
#else
        return false;
#endif
    }

    void schedule(Press press)
    {
        {
            const std::lock_guard lock(mutex);
            queue.push_back(press);
        }
        wake.notify_all();
    }

    // The moments of the presses made, in order.
    std::vector<Press> made()
    {
        const std::lock_guard lock(mutex);
        return done;
    }

private:
    void run()
    {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            if (stopping)
                return;
            Press press = queue.front();
            queue.pop_front();
            lock.unlock();
            timespec at{static_cast<time_t>(press.atNs / 1'000'000'000), static_cast<long>(press.atNs % 1'000'000'000)};
            while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) != 0) {
            }
            press.atNs = pressNow();
            lock.lock();
            done.push_back(press);
        }
    }

    std::int64_t pressNow()
    {
#ifdef ZELTO_BENCH_XTEST
        if (keys) {
            const std::int64_t now = toolkit::MonotonicNs();
            keys->pressAndRelease();
            return now;
        }
#endif
        const std::int64_t now = toolkit::MonotonicNs();
        QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Y, Qt::NoModifier, "y"));
        QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Y, Qt::NoModifier, "y"));
        return now;
    }

    QWidget *target;
    std::thread worker;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Press> queue;
    std::vector<Press> done;
    bool stopping = false;
#ifdef ZELTO_BENCH_XTEST
    std::unique_ptr<XTestKeys> keys;
#endif
};

// Sees each key press where its window gets it from the platform, just before the preview takes it
// in the focused control: when it was received, and whether its stamp counted. (Posted events go
// to the control straight away: there the receipt is what the program measures.)
class Receipts : public QObject {
public:
    explicit Receipts(QObject *focused) : focused(focused) {}

    std::vector<std::int64_t> receivedNs;
    std::vector<std::int64_t> stampNs; // the middle of the stamped millisecond, when it counted
    int stamped = 0;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == focused && event->type() == QEvent::KeyPress) {
            const std::int64_t now = toolkit::MonotonicNs();
            receivedNs.push_back(now);
            // A stamp that counts moves the press before a receipt a millisecond later.
            const std::int64_t later = now + 1'000'000;
            const std::int64_t pressed = toolkit::KeyPressTimeNs(event, later);
            stamped += pressed != later;
            stampNs.push_back(pressed != later ? pressed : 0);
        }
        return false;
    }

private:
    QObject *focused;
};

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(p * double(values.size())))];
}

} // namespace

int main(int argc, char *argv[])
{
    GameApplication app(argc, argv);
    const char *countText = std::getenv("ZELTO_BENCH_PRESSES");
    const int presses = countText ? std::max(10, std::atoi(countText)) : 200;

    TfZelto w;
    w.show();
    w.activateWindow();
    QEventLoop settle;
    QTimer::singleShot(500, &settle, &QEventLoop::quit);
    settle.exec();
    parts(w).mSettingsTime25->trigger();
    parts(w).edKey2->setText(QStringLiteral("m"));

    Presser presser(parts(w).btStart);
    Receipts receipts(w.windowHandle());
    app.installEventFilter(&receipts);
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayUs(10'000, 200'000);
    int scheduled = 0;
    std::optional<std::int64_t> lastOnset;

    // After each tick of the window (connected after the window's own handler): a press for a card.
    QObject::connect(parts(w).tiZelto, &toolkit::PacingClock::timeout, &app, [&] {
        const std::optional<std::int64_t> onset = w.Game().CurrentOnsetNs();
        if (!onset || onset == lastOnset || scheduled >= presses)
            return;
        lastOnset = onset;
        ++scheduled;
        presser.schedule({*onset + std::int64_t(delayUs(random)) * 1000, *onset, w.Game().cCurrent()});
    });
    // A won round ends: the next one starts.
    QTimer restart;
    QObject::connect(&restart, &QTimer::timeout, &app, [&] {
        if (w.Game().Round() == game::TGame::TRound::Idle && scheduled < presses)
            parts(w).btStart->click();
        if (int(w.Game().Log().Size()) >= presses)
            app.quit();
    });
    restart.start(20);
    QTimer::singleShot(presses * 400 + 10'000, &app, &QCoreApplication::quit); // a press that never came
    parts(w).btStart->click();
    app.exec();

    const std::vector<Press> made = presser.made();
    const game::TReactionLog &log = w.Game().Log();
    std::vector<double> error, receiptError, stampError;
    int otherCard = 0;
    for (std::size_t i = 0; i < made.size() && i < log.Size(); ++i) {
        if (!log.Stop(i).reactionNs)
            continue;
        if (log.Stop(i).current != made[i].card) { // received after the next card's onset
            ++otherCard;
            continue;
        }
        const double trueMs = double(made[i].atNs - made[i].onsetNs) / 1e6;
        error.push_back(double(*log.Stop(i).reactionNs) / 1e6 - trueMs);
        if (std::getenv("ZELTO_BENCH_VERBOSE") && std::abs(error.back()) > 1.0)
            std::printf("  press %zu: delay %.3f ms, measured %.3f ms, received %.3f ms after the press\n", i, trueMs,
                        double(*log.Stop(i).reactionNs) / 1e6,
                        i < receipts.receivedNs.size() ? double(receipts.receivedNs[i] - made[i].atNs) / 1e6 : -1.0);
        if (i < receipts.receivedNs.size())
            receiptError.push_back(double(receipts.receivedNs[i] - made[i].atNs) / 1e6);
        if (i < receipts.stampNs.size() && receipts.stampNs[i])
            stampError.push_back(double(receipts.stampNs[i] - made[i].atNs) / 1e6);
    }
    const auto absolute = [](std::vector<double> v) {
        for (double &x : v)
            x = std::abs(x);
        return v;
    };
    std::printf("Reaction time error, %s, %zu presses of %d (%d with a stamp on the clock), ms\n",
                presser.throughXServer() ? "XTest through the X server" : "posted key events", error.size(), presses,
                receipts.stamped);
    std::printf("  %-30s %8s %8s %8s %8s %8s\n", "", "median", "|median|", "|p95|", "|max|", "SD");
    const auto row = [&](const char *name, const std::vector<double> &e) {
        std::printf("  %-30s %8.3f %8.3f %8.3f %8.3f %8.3f\n", name, bench::median(e), bench::median(absolute(e)),
                    percentile(absolute(e), 0.95), bench::largestAbsolute(e), bench::standardDeviation(e));
    };
    row("measured - true", error);
    if (!receiptError.empty())
        row("receipt - true (reference)", receiptError);
    if (!stampError.empty())
        row("server's stamp - true", stampError);
    if (otherCard)
        std::printf("  %d presses left out: received after the next card's onset\n", otherCard);
    std::printf("\n");
    return error.size() == std::size_t(presses) ? 0 : 1;
}
