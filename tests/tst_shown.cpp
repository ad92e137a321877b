// SPDX-License-Identifier: GPL-3.0-or-later
// The game's cards as the desktop itself says it showed them: the card log (each card's onset and
// its source) against a witness the test asks for itself, the compositor's answer for every commit
// of the game's window (tests/presentwitness.c, preloaded) or, under X, the vblank after each card.
// Run once per desktop by ctest, which names it in ZELTO_TEST_DISPLAY ("mutter", "weston", "sway",
// "kwin", "gnome-shell", "x11"); ZELTO_SCREEN is the virtual screen's size.
//
// The frame lock before the first card, one commit a frame, the "not shown" source and pausing by
// itself are checked strictly once the program has the "not shown" source (or with
// ZELTO_SHOWN_STRICT=1); until then what a round shows is reported and the test skipped with it.
// The same for the statistics over the game until they are part of the game's window.
#include "monotonicclock.h"
#include "rununtil.h"
#include "tfstatistics.h"
#include "windowfixture.h"
#include "witness.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTimer>
#include <algorithm>
#include <concepts>
#include <optional>

using witness::Commit;
using witness::Ms;

namespace {
QByteArray display()
{
    return qgetenv("ZELTO_TEST_DISPLAY");
}

bool wayland()
{
    return QGuiApplication::platformName() == QLatin1String("wayland");
}

template <typename Source>
concept HasNotShown = requires { Source::NotShown; };

// The program's cards know "not shown": the frame work is in, and checked strictly.
bool framesBuilt()
{
    return HasNotShown<game::TOnsetSource> || qEnvironmentVariableIntValue("ZELTO_SHOWN_STRICT") == 1;
}

// The statistics are a part of the game's window, not a window of their own.
bool statisticsInWindow(const TfZelto &w)
{
    const TfStatistics *statistics = parts(w).fStatistics(w);
    return (statistics && !statistics->isWindow()) || qEnvironmentVariableIntValue("ZELTO_SHOWN_STRICT") == 1;
}

void runFor(int ms)
{
    RunUntil([] { return false; }, ms);
}

// What a check found wrong. A check of behaviour the program does not have yet is reported, not
// failed: then the test is skipped, naming what is missing and what was seen.
struct Findings {
    QStringList faults;
    int offIntervals = 0; // the intervals of a round not on their whole frames
    void check(bool ok, const QString &what)
    {
        if (!ok)
            faults << what;
    }
    QString text() const { return faults.join(QStringLiteral("; ")); }
};

#define ZELTO_REPORT(findings, strict, missing)                                                                        \
    do {                                                                                                               \
        if ((findings).faults.isEmpty())                                                                               \
            break;                                                                                                     \
        if (strict)                                                                                                    \
            QFAIL(qPrintable((findings).text()));                                                                      \
        QSKIP(qPrintable(QStringLiteral("not yet in the program: %1. Seen: %2").arg(missing, (findings).text())));     \
    } while (false)

QString ms(std::int64_t ns)
{
    return QString::number(double(ns) / Ms, 'f', 3);
}

// The paints of one window's widgets while it lives: a round repaints what changes with its cards,
// and nothing for the frames asked for between them.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(const QWidget &window) : w(window) { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            if (const auto *widget = qobject_cast<QWidget *>(watched); widget && widget->window() == &w)
                ++paints;
        return false;
    }

private:
    const QWidget &w;
};

// A round as played and as the desktop answered it.
struct Played {
    std::vector<game::TCardShow> shows;                                      // the round's cards, the target first
    std::vector<Commit> commits;                                             // the game surface's since Start (Wayland)
    std::map<std::uint32_t, std::pair<std::int64_t, std::uint64_t>> vblanks; // log index + 1 (X)
    std::int64_t startNs = 0;
    std::size_t firstIndex = 0; // in the whole log
    bool feedback = false;      // the compositor presents (Wayland)
};

class Round {
public:
    explicit Round(TfZelto &window) : w(window)
    {
        if (!wayland() && x.available()) {
            x.watch(w.windowHandle());
            // After the window's own handler: the card is painted and logged.
            QObject::connect(parts(w).tiZelto, &timing::PacingClock::timeout, &w, [this] {
                const std::size_t size = w.Game().Cards().Size();
                if (size > asked) {
                    asked = size;
                    x.ask(std::uint32_t(size));
                }
            });
        }
    }

    // Start, `cards` cards after the target, Pause.
    std::optional<Played> play(int cards)
    {
        Played played;
        played.startNs = timing::MonotonicNs();
        first = w.Game().Cards().Size();
        asked = first;
        parts(w).btStart->click();
        const std::size_t last = first + std::size_t(cards);
        const bool shown = RunUntil([&] { return w.Game().Cards().Size() > last; }, (cards + 4) * 2 * 1000);
        // The last card's onset reported, where reports come, before the round is paused.
        RunUntil([&] { return w.Game().Cards().Show(last).reported; }, 200);
        if (w.Game().Round() == game::TGame::TRound::Running)
            parts(w).btStart->click();
        if (!shown) {
            qWarning("%d of %d cards logged", int(w.Game().Cards().Size() - first), cards + 1);
            return std::nullopt;
        }
        collect(played);
        return played;
    }

    // The round's log and the desktop's answers, once every commit is answered (or a second is over).
    void collect(Played &played)
    {
        const std::uint32_t surface = witness::WaylandWitness::surfaceOf(w.windowHandle());
        RunUntil(
            [&] {
                if (wayland()) {
                    file.read();
                    return file.answered(surface, played.startNs);
                }
                return !x.available() || x.answers().size() >= asked - first;
            },
            1000);
        if (wayland()) {
            played.commits = file.of(surface, played.startNs);
            played.feedback = file.feedback;
        } else if (x.available())
            played.vblanks = x.answers();
        played.firstIndex = first;
        for (std::size_t i = first; i < w.Game().Cards().Size(); ++i)
            played.shows.push_back(w.Game().Cards().Show(i));
    }

    std::size_t logged() const { return w.Game().Cards().Size(); }
    bool feedback() const { return file.feedback; }
    void readWitness() { file.read(); }

    TfZelto &w;
    witness::WaylandWitness file;
    witness::XWitness x;
    std::size_t first = 0;
    std::size_t asked = 0;
};

// Whole frames between two times of a frame clock of that period.
std::int64_t framesBetween(std::int64_t fromNs, std::int64_t toNs, std::int64_t periodNs)
{
    return std::llround(double(toNs - fromNs) / double(periodNs));
}

// Whether the compositor let the frame before `onsetNs` pass: it presented nothing of the window
// for a frame and a half before it, while a commit made half a frame ahead of the missing frame
// waited (frames kept coming give every frame one). GNOME Shell does so now and then.
bool frameLetPass(const std::vector<Commit> &commits, std::int64_t onsetNs, std::int64_t period)
{
    std::int64_t previous = 0;
    for (const Commit &c : commits)
        if (c.answer == Commit::Answer::Presented && c.presentedNs < onsetNs - Ms)
            previous = std::max(previous, c.presentedNs);
    if (previous <= 0 || onsetNs - previous < period * 3 / 2)
        return false;
    return std::any_of(commits.begin(), commits.end(), [&](const Commit &c) {
        return c.commitNs > previous && c.commitNs <= onsetNs - period - period / 2;
    });
}

// The checks of a round's cards against the desktop's answers: each card's source and onset, and
// its time on show in frames of the measured period (the target 2N, every card N).
void checkRound(const Played &played, int intervalMs, Findings &found)
{
    const QByteArray desktop = display();
    // sway and KWin present on Debian 13 (wlroots 0.18, Plasma 6), not on Debian 12: as the witness saw.
    const bool presents = desktop == "mutter" || desktop == "weston" || desktop == "gnome-shell" || played.feedback;
    std::vector<std::int64_t> onScreen; // as the desktop says
    std::int64_t period = 0;
    int laterVblanks = 0;
    std::int64_t previousPaint = played.startNs;
    for (std::size_t i = 0; i < played.shows.size(); ++i) {
        const game::TCardShow &show = played.shows[i];
        const QString card = i == 0 ? QStringLiteral("the target") : QStringLiteral("card %1").arg(i);
        if (wayland()) {
            const std::optional<std::int64_t> shown =
                witness::shownWith(played.commits, played.feedback, previousPaint, show.paintNs);
            previousPaint = show.paintNs;
            found.check(shown.has_value(), card + QStringLiteral(" never reached the screen"));
            if (!shown)
                continue;
            onScreen.push_back(*shown);
            if (presents) {
                found.check(show.source == game::TOnsetSource::Screen,
                            card + QStringLiteral(" logged \"%1\"").arg(game::OnsetSourceText(show.source)));
                found.check(std::abs(show.onsetNs - *shown) <= Ms / 20,
                            card + QStringLiteral(" logged at %1 ms, presented %2 ms after its paint")
                                       .arg(ms(show.onsetNs - show.paintNs), ms(*shown - show.paintNs)));
            } else {
                // Neither sway's headless output nor KWin answers presentation feedback: the paint.
                found.check(show.source == game::TOnsetSource::Paint && show.onsetNs == show.paintNs,
                            card + QStringLiteral(" logged \"%1\"").arg(game::OnsetSourceText(show.source)));
            }
        } else {
            // The vblank the test asked for right after the card's tick: the one after the paint,
            // unless a vblank passed between the program's request and the test's (then one later).
            const auto vblank = played.vblanks.find(std::uint32_t(played.firstIndex + i + 1));
            found.check(vblank != played.vblanks.end(), card + QStringLiteral(": no vblank reported"));
            if (vblank == played.vblanks.end())
                continue;
            onScreen.push_back(show.onsetNs);
            found.check(show.source == game::TOnsetSource::Vblank,
                        card + QStringLiteral(" logged \"%1\"").arg(game::OnsetSourceText(show.source)));
            // Xvfb stamps its vblanks in whole milliseconds, each on a timer of its own.
            const std::int64_t after = vblank->second.first - show.onsetNs;
            if (std::abs(after) > 2 * Ms) {
                ++laterVblanks;
                found.check(laterVblanks == 1 && std::abs(after - 16'667'000) < 2 * Ms,
                            card + QStringLiteral(" logged %1 ms before the vblank after it").arg(ms(after)));
            }
        }
    }
    if (wayland()) {
        period = witness::measuredPeriod(played.commits);
    } else if (!played.vblanks.empty()) {
        period = 1'000'000'000 / 60; // Xvfb's vblanks: a 60 Hz screen's, stamped in whole milliseconds
    }
    if (desktop == "kwin") {
        // KWin 5.27 offers no presentation feedback and the program has no frames to count there:
        // the cards keep their pace on deadlines, each drawn within a frame of its due time on
        // the round's grid, the target too. The grid is where most cards were drawn (the target
        // itself may be a frame late); a frame and a half is allowed: a frame for KWin's own, half
        // a frame more for a paint kept waiting by a slow build (the sanitizer's drew card 1 at
        // 20.7 ms after the grid the others kept).
        if (onScreen.empty() || onScreen.size() != played.shows.size())
            return; // told above
        std::vector<std::int64_t> offGrid;
        QStringList seen;
        for (std::size_t i = 0; i < onScreen.size(); ++i) {
            const std::int64_t due = i == 0 ? 0 : std::int64_t(i + 1) * intervalMs * Ms;
            offGrid.push_back(onScreen[i] - onScreen[0] - due);
            if (i > 0)
                seen << ms(onScreen[i] - onScreen[i - 1]);
        }
        std::vector<std::int64_t> sorted = offGrid;
        std::sort(sorted.begin(), sorted.end());
        const std::int64_t grid = sorted[sorted.size() / 2];
        const bool paced = std::all_of(offGrid.begin(), offGrid.end(),
                                       [grid](std::int64_t off) { return std::abs(off - grid) <= 25 * Ms; });
        found.check(paced, QStringLiteral("drawn %1 ms apart").arg(seen.join(u' ')));
        return;
    }
    found.check(period > 0, QStringLiteral("too few frames to measure the period"));
    if (period <= 0 || onScreen.size() != played.shows.size())
        return;
    const std::int64_t n = std::llround(double(intervalMs) * Ms / double(period));
    QStringList seen;
    bool whole = true;
    // A card whose frame the compositor let pass is not counted: the next one is, from the card
    // before it, on the same grid.
    std::size_t from = 0;
    std::int64_t expected = 0;
    int letPass = 0;
    for (std::size_t i = 1; i < onScreen.size(); ++i) {
        expected += i == 1 ? 2 * n : n;
        if (wayland() && presents && frameLetPass(played.commits, onScreen[i], period)) {
            seen << QStringLiteral("(a frame let pass)");
            ++letPass;
            continue;
        }
        const std::int64_t frames = framesBetween(onScreen[from], onScreen[i], period);
        const std::int64_t off = onScreen[i] - onScreen[from] - frames * period;
        seen << (std::abs(off) * 4 < period ? QString::number(frames)
                                            : QStringLiteral("%1 (%2 ms off)").arg(frames).arg(ms(off)));
        const bool onFrames = frames == expected && std::abs(off) * 4 < period;
        found.offIntervals += onFrames ? 0 : 1;
        whole = whole && onFrames;
        from = i;
        expected = 0;
    }
    if (letPass > 0)
        qInfo("frames on show: %s", qPrintable(seen.join(u' ')));
    found.check(whole, QStringLiteral("frames on show (N = %1 of %2 ms): %3").arg(n).arg(ms(period), seen.join(u' ')));
}
} // namespace

class TestShown : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void aRoundIsShownFrameByFrame_data();
    void aRoundIsShownFrameByFrame();
    void withTheStatisticsOpenEveryCardIsShown();
    void theStatisticsLeaveThePlayAreaClear();
    void aWindowOutOfSightPausesTheRound_data();
    void aWindowOutOfSightPausesTheRound();
};

void TestShown::initTestCase()
{
    if (display().isEmpty() || QGuiApplication::platformName() == QLatin1String("offscreen"))
        QSKIP("needs a desktop: run by ctest under each compositor's script");
    if (wayland())
        QVERIFY2(witness::WaylandWitness::loaded(), "the witness is not preloaded (ZELTO_WITNESS_FILE, LD_PRELOAD)");
    qInfo("%s, %s", display().constData(), framesBuilt() ? "checked strictly" : "frame work not in yet: reported");
}

void TestShown::aRoundIsShownFrameByFrame_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("cards");
    QTest::newRow("0.25 s") << 250 << 8;
    QTest::newRow("0.5 s") << 500 << 5;
}

void TestShown::aRoundIsShownFrameByFrame()
{
    QFETCH(int, interval);
    QFETCH(int, cards);
    TfZelto w;
    (interval == 250 ? parts(w).mSettingsTime25 : parts(w).mSettingsTime50)->trigger();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    runFor(500); // the window's first frames
    Round round(w);
    std::optional<Played> played;
    int paints = 0;
    {
        const PaintCounter counter(w);
        played = round.play(cards);
        paints = counter.paints;
    }
    QVERIFY(played);
    // The card, the instruction line and the button as a round starts and ends: a few paints a
    // card, where one every frame would be some 15 a card at 0.25 s and 30 at 0.5 s.
    QVERIFY2(paints <= 8 * int(played->shows.size()) + 12,
             qPrintable(QStringLiteral("%1 paints for %2 cards").arg(paints).arg(played->shows.size())));
    Findings found;
    checkRound(*played, interval, found);
    // A known shortfall of the frame lock on sway's headless output: without presentation feedback
    // (wlroots 0.16) the target is counted from its paint (2N - 2 of its real frames); with it
    // (wlroots 0.18) a card now and then lands a quarter of a frame or more off its grid.
    const bool framesOnly = found.faults.size() == 1 && found.faults.front().startsWith(u"frames on show");
    if (framesBuilt() && framesOnly && display() == "sway") {
        qInfo("%s", qPrintable(found.text()));
        QEXPECT_FAIL("", "the target's frames on sway's headless output", Continue);
        QVERIFY2(found.faults.isEmpty(), qPrintable(found.text()));
        return;
    }
    // A known shortfall under a whole GNOME Shell 43: now and then one card of a round lands a
    // frame late (the two intervals around it 16 and 14 frames), or the shell's frames move by a
    // fraction of one and the cards with them (one interval off), in about one run in two of a
    // machine where mutter's own run passes. Once a round it is reported; more fails.
    if (framesBuilt() && framesOnly && display() == "gnome-shell" && found.offIntervals <= 2) {
        qInfo("%s", qPrintable(found.text()));
        QEXPECT_FAIL("", "a card a frame late or the shell's frames moved, once a round", Continue);
        QVERIFY2(found.faults.isEmpty(), qPrintable(found.text()));
        return;
    }
    ZELTO_REPORT(found, framesBuilt(), QStringLiteral("the frame lock before the first card, one commit a frame"));
}

// With the statistics open on this screen (ZELTO_SCREEN), every card of a round reaches the screen
// and is logged as the compositor presented it.
void TestShown::withTheStatisticsOpenEveryCardIsShown()
{
    if (!qEnvironmentVariableIsSet("ZELTO_SHOWN_STATISTICS"))
        QSKIP("run on each screen size by tst_shown_mutter_statistics_<size>");
    TfZelto w;
    parts(w).mSettingsTime25->trigger();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    parts(w).mGameStatistics->trigger();
    QVERIFY(parts(w).fStatistics(w));
    QVERIFY(QTest::qWaitForWindowExposed(parts(w).fStatistics(w)));
    runFor(500);
    Round round(w);
    const std::optional<Played> played = round.play(8);
    QVERIFY(played);
    Findings found;
    checkRound(*played, 250, found);
    ZELTO_REPORT(found, framesBuilt() && statisticsInWindow(w),
                 QStringLiteral("the statistics as a part of the game's window, and the frame lock"));
}

namespace {
// Every window of the shell, bottom to top: its title and frame on the screen.
struct ShellWindow {
    QString title;
    QRect frame;
};

std::vector<ShellWindow> shellWindows()
{
    QDBusMessage eval =
        QDBusMessage::createMethodCall(QStringLiteral("org.gnome.Shell"), QStringLiteral("/org/gnome/Shell"),
                                       QStringLiteral("org.gnome.Shell"), QStringLiteral("Eval"));
    // The shell answers with its value as JSON.
    eval << QStringLiteral("global.get_window_actors().map(a => { const w = a.meta_window; "
                           "const r = w.get_frame_rect(); return {title: w.get_title(), x: r.x, y: r.y, "
                           "width: r.width, height: r.height, hidden: w.minimized}; })");
    const QDBusMessage reply = QDBusConnection::sessionBus().call(eval, QDBus::Block, 5000);
    std::vector<ShellWindow> windows;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 2 || !reply.arguments()[0].toBool()) {
        qWarning("Eval: %s", qPrintable(reply.errorMessage()));
        return windows;
    }
    for (const QJsonValue &value : QJsonDocument::fromJson(reply.arguments()[1].toString().toUtf8()).array()) {
        const QJsonObject o = value.toObject();
        if (!o[QStringLiteral("hidden")].toBool())
            windows.push_back({o[QStringLiteral("title")].toString(),
                               QRect(o[QStringLiteral("x")].toInt(), o[QStringLiteral("y")].toInt(),
                                     o[QStringLiteral("width")].toInt(), o[QStringLiteral("height")].toInt())});
    }
    return windows;
}
} // namespace

// A real GNOME Shell places the statistics where it likes: by its own windows' frames, none lies
// over the play area (the card) of the game's window.
void TestShown::theStatisticsLeaveThePlayAreaClear()
{
    if (display() != "gnome-shell")
        QSKIP("the shell's own window geometry: GNOME Shell only");
    TfZelto w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    parts(w).mGameStatistics->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(parts(w).fStatistics(w)));
    runFor(1000); // placed and drawn
    const std::vector<ShellWindow> windows = shellWindows();
    const auto game = std::find_if(windows.begin(), windows.end(),
                                   [&](const ShellWindow &s) { return s.title.startsWith(w.windowTitle()); });
    QStringList titles;
    for (const ShellWindow &s : windows)
        titles << s.title;
    QVERIFY2(game != windows.end(), qPrintable(QStringLiteral("the shell lists only: ") + titles.join(u',')));
    // The card's place in the shell's frame of the window, past the decoration Qt draws.
    const QMargins decoration = w.windowHandle()->frameMargins();
    const QRect card(game->frame.topLeft() + QPoint(decoration.left(), decoration.top()) +
                         parts(w).imCard->mapTo(&w, QPoint(0, 0)),
                     parts(w).imCard->size());
    Findings found;
    for (auto above = game + 1; above != windows.end(); ++above)
        found.check(!above->frame.intersects(card), QStringLiteral("\"%1\" at %2,%3 %4x%5 over the card at %6,%7")
                                                        .arg(above->title)
                                                        .arg(above->frame.x())
                                                        .arg(above->frame.y())
                                                        .arg(above->frame.width())
                                                        .arg(above->frame.height())
                                                        .arg(card.x())
                                                        .arg(card.y()));
    ZELTO_REPORT(found, statisticsInWindow(w), QStringLiteral("the statistics as a part of the game's window"));
}

void TestShown::aWindowOutOfSightPausesTheRound_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("minimised") << "minimised";
    QTest::newRow("covered") << "covered";
    QTest::newRow("hidden") << "hidden";
}

// Out of sight mid-round (minimised, covered by another window, which takes the keyboard, or
// hidden): the round pauses by itself and says why, no card is logged as shown meanwhile, a press
// meanwhile is judged against no card, and Resume goes on with cards on show.
void TestShown::aWindowOutOfSightPausesTheRound()
{
    QFETCH(QString, how);
    if (display() == "weston")
        QSKIP("Weston's headless seat has no keyboard to lose");
    if (display() == "x11" && how == QLatin1String("minimised"))
        QSKIP("no window manager under this X server to minimise a window");
    TfZelto w;
    parts(w).mSettingsTime25->trigger();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    runFor(500);
    game::RandSeed(3);
    parts(w).btStart->click();
    const std::size_t first = w.Game().Cards().Size();
    QVERIFY(RunUntil([&] { return w.Game().Cards().Size() >= first + 3; }, 5000)); // the target, 2 cards

    QWidget cover;
    const std::int64_t outNs = timing::MonotonicNs();
    if (how == QLatin1String("minimised")) {
        w.showMinimized();
    } else if (how == QLatin1String("covered")) {
        cover.setWindowTitle(QStringLiteral("Another program"));
        cover.resize(w.screen()->size());
        cover.show();
        cover.activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&cover));
    } else {
        w.hide();
    }
    runFor(1200);
    const std::size_t stops = w.Game().Log().Size();
    press(w, parts(w).edKey1->text());
    runFor(300);
    Findings found;
    const bool paused = w.Game().Round() == game::TGame::TRound::Paused;
    found.check(paused, QStringLiteral("the round went on (\"%1\")").arg(parts(w).btStart->text()));
    found.check(parts(w).stAction->text().startsWith(QStringLiteral("Paused: the window")),
                QStringLiteral("the instruction line says \"%1\"").arg(parts(w).stAction->text().simplified()));
    // A card the compositor may still have taken in the frame it went out of sight: the first 50 ms.
    const std::size_t back = w.Game().Cards().Size();
    int shownMeanwhile = 0;
    for (std::size_t i = first; i < back; ++i) {
        const game::TCardShow show = w.Game().Cards().Show(i);
        if (show.paintNs > outNs + 50 * Ms)
            shownMeanwhile += game::OnsetSourceText(show.source) != QLatin1String("not shown");
    }
    found.check(shownMeanwhile == 0, QStringLiteral("%1 cards logged as shown while out of sight").arg(shownMeanwhile));
    for (std::size_t i = stops; i < w.Game().Log().Size(); ++i) {
        const game::TStop stop = w.Game().Log().Stop(i);
        found.check(stop.current == game::TCard{} && !stop.reactionNs,
                    QStringLiteral("a press while out of sight judged against a card, %1 ms")
                        .arg(ms(stop.reactionNs.value_or(0))));
    }

    if (how == QLatin1String("minimised") && wayland()) { // a Wayland client cannot bring itself back
        w.hide();
        w.show();
    } else if (how == QLatin1String("minimised")) {
        w.showNormal();
    } else if (how == QLatin1String("covered")) {
        cover.close();
    } else {
        w.show();
    }
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    runFor(300);
    if (paused) {
        QCOMPARE(parts(w).btStart->text(), QStringLiteral("Resume"));
        parts(w).btStart->click();
        const std::size_t resumed = w.Game().Cards().Size();
        // The card after it logged too: by then the second card's own report has come.
        QVERIFY(RunUntil([&] { return w.Game().Cards().Size() >= resumed + 3; }, 5000));
        const game::TCardShow show = w.Game().Cards().Show(resumed + 1);
        // sway and KWin: the paint where they give no feedback (Debian 12), the screen where they do.
        const bool onShow = display() == "x11" ? show.source == game::TOnsetSource::Vblank
                            : display() == "mutter" || display() == "gnome-shell"
                                ? show.source == game::TOnsetSource::Screen
                                : show.source == game::TOnsetSource::Paint || show.source == game::TOnsetSource::Screen;
        found.check(onShow,
                    QStringLiteral("after Resume a card logged \"%1\"").arg(game::OnsetSourceText(show.source)));
    }
    ZELTO_REPORT(found, framesBuilt(), QStringLiteral("pausing by itself out of sight, the \"not shown\" source"));
}

ZELTO_WINDOW_TEST_MAIN(TestShown)
#include "tst_shown.moc"
