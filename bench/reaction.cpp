// SPDX-License-Identifier: GPL-3.0-or-later
// The error of the measured reaction time against the onset the game keeps. The program's window
// plays rounds at 0.25 s and then at 0.5 s a card. When the presentation clock reports a card's onset
// to the game (the compositor's presented time under Wayland, the X server's vblank under X, the
// paint elsewhere), a second thread presses player 1's stop key at a known delay after that onset:
// under X through XTest, so that the X server stamps the event as for a real keyboard; under Wayland
// by posting the key event stamped with the monotonic milliseconds of the press, as the compositor
// stamps a keyboard's; elsewhere by posting it unstamped, as a platform without stamps delivers it.
// The true delay is from the reported onset to the moment of the press; the error is the logged
// reaction time minus that delay. For reference, the error had the program taken every press at its
// receipt.

#include "gameapplication.h"
#include "keytime.h"
#include "monotonicclock.h"
#include "nanoseconds.h"
#include "onecharedit.h"
#include "pacingclock.h"
#include "presentationclock.h"
#include "stats.h"
#include "tfzelto.h"
#include "windowparts.h"

#include <QAction>
#include <QInputDevice>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <utility>

#ifdef ZELTO_BENCH_XTEST
#include "xtestkeys.h"
#endif

namespace {

struct Press {
    std::int64_t askedNs;    // when to press, monotonic
    std::int64_t atNs;       // when it was pressed
    std::int64_t onsetNs;    // the card's onset as the game keeps it
    std::int64_t reportedNs; // when that onset reached the game
    game::TCard card;        // on show since the onset
    game::TOnsetSource source;
};

enum class KeyPath { XTest, Stamped, Posted };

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
        if (keys)
            path = KeyPath::XTest;
#endif
        if (path != KeyPath::XTest && QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
            path = KeyPath::Stamped;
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

    KeyPath keyPath() const { return path; }

    void schedule(const Press &press)
    {
        {
            const std::lock_guard lock(mutex);
            queue.push_back(press);
        }
        wake.notify_all();
    }

    // The presses made since the last call, in order; how many are still to come.
    std::vector<Press> take()
    {
        const std::lock_guard lock(mutex);
        return std::exchange(done, {});
    }
    std::size_t waiting()
    {
        const std::lock_guard lock(mutex);
        return queue.size() + (busy ? 1 : 0);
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
            busy = true;
            lock.unlock();
            timespec at{static_cast<time_t>(press.askedNs / 1'000'000'000),
                        static_cast<long>(press.askedNs % 1'000'000'000)};
            while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) != 0) {
            }
            press.atNs = pressNow();
            lock.lock();
            busy = false;
            done.push_back(press);
        }
    }

    std::int64_t pressNow()
    {
        const std::int64_t now = timing::MonotonicNs();
#ifdef ZELTO_BENCH_XTEST
        if (keys) {
            keys->pressAndRelease();
            return now;
        }
#endif
        auto *down = new QKeyEvent(QEvent::KeyPress, Qt::Key_Y, Qt::NoModifier, QStringLiteral("y"));
        auto *up = new QKeyEvent(QEvent::KeyRelease, Qt::Key_Y, Qt::NoModifier, QStringLiteral("y"));
        if (path == KeyPath::Stamped) {
            down->setTimestamp(quint64(now / Ms));
            up->setTimestamp(quint64(now / Ms));
        }
        QCoreApplication::postEvent(target, down);
        QCoreApplication::postEvent(target, up);
        return now;
    }

    QWidget *target;
    KeyPath path = KeyPath::Posted;
    std::thread worker;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Press> queue;
    std::vector<Press> done;
    bool busy = false;
    bool stopping = false;
#ifdef ZELTO_BENCH_XTEST
    std::unique_ptr<XTestKeys> keys;
#endif
};

// Sees each key press of the X server where its window gets it, before the preview takes it in the
// focused control: when it was received, and whether its stamp counted.
class Receipts : public QObject {
public:
    explicit Receipts(QObject *arrival) : arrival(arrival) {}

    struct Receipt {
        std::int64_t receivedNs;
        std::int64_t stampNs; // the middle of the stamped millisecond, when it counted; else 0
    };
    std::vector<Receipt> receipts;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == arrival && event->type() == QEvent::KeyPress) {
            const std::int64_t now = timing::MonotonicNs();
            // A stamp that counts moves the press before a receipt a millisecond later.
            const std::int64_t later = now + Ms;
            const std::int64_t pressed = toolkit::KeyPressTimeNs(event, later);
            receipts.push_back({now, pressed != later ? pressed : 0});
        }
        return false;
    }

private:
    QObject *arrival;
};

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(p * double(values.size())))];
}

std::vector<double> absolute(std::vector<double> v)
{
    for (double &x : v)
        x = std::abs(x);
    return v;
}

const char *pathText(KeyPath path)
{
    switch (path) {
    case KeyPath::XTest:
        return "XTest through the X server";
    case KeyPath::Stamped:
        return "posted key events stamped with the press's millisecond";
    case KeyPath::Posted:
        break;
    }
    return "posted key events, unstamped";
}

// The presses of one pace against the stops the game logged for them, printed.
bool report(int paceMs, int wanted, KeyPath path, const std::vector<Press> &made,
            const std::vector<Receipts::Receipt> &receipts, const game::TReactionLog &log)
{
    std::vector<double> error, receiptError, stampError, reportLag;
    int otherCard = 0, otherSource = 0, stamped = 0, late = 0, sources[3] = {};
    const std::size_t n = std::min(made.size(), log.Size());
    for (std::size_t i = 0; i < n; ++i) {
        const Press &press = made[i];
        const game::TStop &stop = log.Stop(i);
        ++sources[int(press.source)];
        reportLag.push_back(double(press.reportedNs - press.onsetNs) / 1e6);
        if (!stop.reactionNs)
            continue;
        if (stop.current != press.card) { // judged against another card: its press came too late
            ++otherCard;
            continue;
        }
        otherSource += stop.source != press.source;
        const double trueMs = double(press.atNs - press.onsetNs) / 1e6;
        late += press.atNs - press.askedNs > Ms;
        error.push_back(double(*stop.reactionNs) / 1e6 - trueMs);
        const bool haveReceipt = i < receipts.size();
        if (std::getenv("ZELTO_BENCH_VERBOSE") && std::abs(error.back()) > 1.0)
            std::printf("  press %zu: delay %.3f ms, measured %.3f ms, received %.3f ms after the press\n", i, trueMs,
                        double(*stop.reactionNs) / 1e6,
                        haveReceipt ? double(receipts[i].receivedNs - press.atNs) / 1e6 : -1.0);
        if (haveReceipt) {
            receiptError.push_back(double(receipts[i].receivedNs - press.atNs) / 1e6);
            if (receipts[i].stampNs) {
                ++stamped;
                stampError.push_back(double(receipts[i].stampNs - press.atNs) / 1e6);
            }
        }
    }
    const std::string stamps = receipts.empty() ? std::string() : " (" + std::to_string(stamped) + " stamped)";
    std::printf("Reaction time error at %d ms a card, %s, %zu presses of %d%s, onsets: %d screen, %d vblank, "
                "%d paint; ms\n",
                paceMs, pathText(path), error.size(), wanted, stamps.c_str(), sources[int(game::TOnsetSource::Screen)],
                sources[int(game::TOnsetSource::Vblank)], sources[int(game::TOnsetSource::Paint)]);
    std::printf("  %-30s %8s %8s %8s %8s %8s\n", "", "median", "|median|", "|p95|", "|max|", "SD");
    const auto row = [&](const char *name, const std::vector<double> &e) {
        std::printf("  %-30s %8.3f %8.3f %8.3f %8.3f %8.3f\n", name, bench::median(e), bench::median(absolute(e)),
                    percentile(absolute(e), 0.95), bench::largestAbsolute(e), bench::standardDeviation(e));
    };
    row("measured - true", error);
    if (!receiptError.empty())
        row("receipt - true (reference)", receiptError);
    if (!stampError.empty())
        row("stamp - true", stampError);
    if (!reportLag.empty())
        std::printf("  onset -> its report to the game: median %.3f, largest %.3f ms\n", bench::median(reportLag),
                    bench::largestAbsolute(reportLag));
    if (late)
        std::printf(
            "  %d presses made over 1 ms later than asked: the thread woke late, the delay is counted to the real press\n",
            late);
    if (otherCard)
        std::printf("  %d presses left out: judged against another card\n", otherCard);
    if (otherSource)
        std::printf("  %d stops timed from an onset of another source than the one reported\n", otherSource);
    if (made.size() != log.Size())
        std::printf("  %zu presses made, %zu stops logged\n", made.size(), log.Size());
    std::printf("\n");
    return error.size() == std::size_t(wanted) && made.size() == log.Size();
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
    parts(w).edKey2->setText(QStringLiteral("m"));
    auto *clock = w.findChild<timing::PresentationClock *>();
    if (!clock) {
        std::fprintf(stderr, "The window has no presentation clock\n");
        return 1;
    }

    Presser presser(parts(w).btStart);
    // Posted events go to the button straight away, where the program takes their receipt itself.
    Receipts receipts(w.windowHandle());
    if (presser.keyPath() == KeyPath::XTest)
        app.installEventFilter(&receipts);
    std::mt19937 random(12345);
    int scheduled = 0;
    int paceMs = 250;

    // Each onset as the game took it (connected after the window's own handler): a press for its
    // card, unless it is the target (no reaction time) or an older card than the last shown.
    QObject::connect(clock, &timing::PresentationClock::presented, &app, [&](std::uint64_t serial) {
        const game::TGame &game = w.Game();
        if (serial != game.LastCardSerial() || game.Cards().Empty() || scheduled >= presses ||
            game.Round() != game::TGame::TRound::Running)
            return;
        const game::TCardShow show = game.Cards().Show(game.Cards().Size() - 1);
        if (show.position == 0)
            return;
        ++scheduled;
        std::uniform_int_distribution<int> delayUs(10'000, paceMs * 800);
        const std::int64_t askedNs = show.onsetNs + std::int64_t(delayUs(random)) * 1000;
        presser.schedule({askedNs, askedNs, show.onsetNs, timing::MonotonicNs(), show.card, show.source});
    });

    bool complete = true;
    for (const auto &[pace, setting] :
         {std::pair{250, parts(w).mSettingsTime25}, std::pair{500, parts(w).mSettingsTime50}}) {
        paceMs = pace;
        scheduled = 0;
        setting->trigger();
        parts(w).mGameNew->trigger();
        receipts.receipts.clear();
        // A second for the presentation clock to see the frames, as a player waits before Start.
        QEventLoop settle;
        QTimer::singleShot(1000, &settle, &QEventLoop::quit);
        settle.exec();

        QEventLoop loop;
        // A won round ends: the next one starts. Done once every press was made and delivered.
        QTimer restart;
        QObject::connect(&restart, &QTimer::timeout, &loop, [&] {
            if (w.Game().Round() == game::TGame::TRound::Idle && scheduled < presses)
                parts(w).btStart->click();
            if (scheduled >= presses && presser.waiting() == 0)
                loop.quit();
        });
        restart.start(20);
        QTimer::singleShot(presses * (pace + pace / 2) + 10'000, &loop, &QEventLoop::quit); // a press never came
        parts(w).btStart->click();
        loop.exec();
        restart.stop();
        // The last press's events, delivered and judged; then the round pauses.
        QEventLoop drain;
        QTimer::singleShot(100, &drain, &QEventLoop::quit);
        drain.exec();
        if (w.Game().Round() == game::TGame::TRound::Running)
            parts(w).btStart->click();
        complete &= report(pace, presses, presser.keyPath(), presser.take(), receipts.receipts, w.Game().Log());
    }
    return complete ? 0 : 1;
}
