// SPDX-License-Identifier: GPL-3.0-or-later
// The window on a real window system, X or Wayland (run by tests/x11-run.sh and
// tests/wayland-run.sh): it starts, plays a round at its pace, judges reactions, and every
// window title reaches the window system exactly as designed.
// On a compositor without a keyboard seat a synthetic key release to a focused QLineEdit
// crashes inside Qt 6.4's Wayland plugin, so keys go to the button.
#include "monotonicclock.h"
#include "onecharedit.h"
#include "pictureview.h"
#include "presentationclock.h"
#include "rununtil.h"
#include "tfhowtoplay.h"
#include "tfzelto.h"
#include "windowfixture.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <map>

namespace {
// What the xcb and Wayland platforms send for a window's title (QPlatformWindow::formatWindowTitle):
// an application display name, when one was set, is appended unless the title ends with it.
QString platformTitle(const QString &title)
{
    const QString displayName = QGuiApplication::applicationDisplayName();
    if (displayName == QCoreApplication::applicationName() || title.endsWith(displayName))
        return title;
    return title + QStringLiteral(" — ") + displayName;
}

// The title of the window's QWindow, what the platform sends for it, and under X the title the
// window system holds (its two title properties).
QStringList receivedTitles(QWidget *window)
{
    QStringList titles{window->windowHandle()->title(), platformTitle(window->windowHandle()->title())};
    if (QGuiApplication::platformName() == QLatin1String("xcb")) { // xprop: package x11-utils
        for (const char *property : {"_NET_WM_NAME", "WM_NAME"}) {
            QProcess xprop;
            xprop.start(QStringLiteral("xprop"),
                        {QStringLiteral("-id"), QString::number(window->winId()), QString::fromLatin1(property)});
            xprop.waitForFinished();
            // _NET_WM_NAME(UTF8_STRING) = "Player keys"
            const QString line = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
            const qsizetype quote = line.indexOf(u'"');
            titles << (quote < 0
                           ? line
                           : line.mid(quote + 1).chopped(1).replace(QStringLiteral("\\\""), QStringLiteral("\"")));
        }
    }
    return titles;
}

// Runs `open`, which shows a modal message box, and returns the titles of that box; a watcher
// reads them once the box is on the screen and closes it.
QStringList boxTitles(const std::function<void()> &open)
{
    QStringList titles{QStringLiteral("no box shown")};
    QTimer watcher;
    watcher.setInterval(10);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(top);
                box && box->isVisible() && box->windowHandle() && box->windowHandle()->isExposed()) {
                titles = receivedTitles(box);
                box->done(QMessageBox::Ok);
            }
    });
    watcher.start();
    open();
    return titles;
}

// The source a card's onset has where the system tells when it was on screen.
game::TOnsetSource screenSource()
{
    return QGuiApplication::platformName() == QLatin1String("xcb") ? game::TOnsetSource::Vblank
                                                                   : game::TOnsetSource::Screen;
}

// Shows the window and waits until its frames are measured.
bool showMeasured(TfZelto &w, const timing::PresentationClock &clock)
{
    w.show();
    return QTest::qWaitForWindowExposed(&w) &&
           RunUntil([&] { return clock.framePeriodNs() > 0 && !clock.measuring(); }, 5000);
}
} // namespace

class TestDesktop : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void startsWithItsDesignedTitle();
    void aRoundRunsAtItsPace();
    void reactionsAreJudged();
    void cardsKeepToTheScreensFrames_data();
    void cardsKeepToTheScreensFrames();
    void openingTheStatisticsMidRoundLosesNoCard();
    void aHiddenWindowPausesTheRound();
    void boxTitlesAreExactlyTheDesignedOnes_data();
    void boxTitlesAreExactlyTheDesignedOnes();
    void keysOfTheGameDoTheirWork();
    void howToPlayOpensClearOfTheGame_data();
    void howToPlayOpensClearOfTheGame();
};

void TestDesktop::initTestCase()
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QSKIP("needs a window system: run by tests/x11-run.sh or tests/wayland-run.sh");
    qInfo("platform: %s", qPrintable(QGuiApplication::platformName()));
}

void TestDesktop::startsWithItsDesignedTitle()
{
    TfZelto w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QStringList titles = receivedTitles(&w);
    QCOMPARE(titles.size(), QGuiApplication::platformName() == QLatin1String("xcb") ? 4 : 2);
    for (const QString &title : titles)
        QCOMPARE(title, QStringLiteral("Card reaction game"));
    QCOMPARE(w.centralWidget()->size(), QSize(660, 214));
}

void TestDesktop::aRoundRunsAtItsPace()
{
    TfZelto w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    parts(w).mSettingsTime25->trigger();
    QSignalSpy painted(parts(w).imCard, &toolkit::PictureView::newPicturePainted);
    QElapsedTimer clock;
    QTest::mouseClick(parts(w).btStart, Qt::LeftButton);
    clock.start();
    QCOMPARE(parts(w).btStart->text(), QStringLiteral("Pause"));
    // The target, on show for two intervals, then four cards of the deck, one an interval.
    QVERIFY(QTest::qWaitFor([&] { return painted.size() >= 5; }, 10000));
    QVERIFY2(clock.elapsed() >= (2 + 3) * 250 - 20, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(parts(w).stAction->text(), QString::fromLatin1(game::TGame::SequenceAction));

    QTest::keyClick(parts(w).btStart, Qt::Key_Space); // the button has the focus: space pauses
    QCOMPARE(parts(w).btStart->text(), QStringLiteral("Resume"));
}

void TestDesktop::reactionsAreJudged()
{
    TfZelto w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    parts(w).mSettingsTime25->trigger();
    QSignalSpy painted(parts(w).imCard, &toolkit::PictureView::newPicturePainted);
    parts(w).btStart->click();
    QVERIFY(QTest::qWaitFor([&] { return painted.size() >= 2; }, 10000)); // a card of the deck
    QTest::keyClick(parts(w).btStart, 'm');
    QVERIFY2(parts(w).edEval->text().startsWith(QStringLiteral("Player 2: ")), qPrintable(parts(w).edEval->text()));
    QVERIFY(parts(w).edScore2->text() != QStringLiteral("0"));
    QCOMPARE(parts(w).edScore1->text(), QStringLiteral("0"));
}

void TestDesktop::cardsKeepToTheScreensFrames_data()
{
    QTest::addColumn<int>("interval");
    QTest::newRow("250 ms") << 250;
    QTest::newRow("500 ms") << 500;
}

// A round in the game's window: every card on screen where the system tells it, the log's onsets
// the times the presentation clock reported, each card's frames in the log, and the onset line
// says how many frames a card lasts.
void TestDesktop::cardsKeepToTheScreensFrames()
{
    QFETCH(int, interval);
    TfZelto w;
    auto *clock = w.findChild<timing::PresentationClock *>();
    QVERIFY(clock);
    std::map<std::uint64_t, timing::FrameOnset> reported;
    connect(clock, &timing::PresentationClock::presented, &w,
            [&](std::uint64_t serial, const timing::FrameOnset &onset) { reported.insert({serial, onset}); });
    QVERIFY(showMeasured(w, *clock));
    const game::TOnsetSource expected = screenSource();
    (interval == 250 ? parts(w).mSettingsTime25 : parts(w).mSettingsTime50)->trigger();
    parts(w).btStart->click();
    constexpr std::size_t Cards = 9;
    const game::TCardLog &log = w.Game().Cards();
    QVERIFY(RunUntil([&] { return log.Size() >= Cards && reported.size() >= Cards; }, 30'000));
    parts(w).btStart->click(); // Pause
    QVERIFY(RunUntil([&] { return reported.size() == log.Size(); }, 5000));

    const std::int64_t period = log.FramePeriod(1);
    QVERIFY(period > 0);
    const std::int64_t n = std::max<std::int64_t>(1, (std::int64_t(interval) * 1'000'000 + period / 2) / period);
    QStringList counts;
    int off = 0;
    for (std::size_t i = 0; i < log.Size(); ++i) {
        const game::TCardShow show = log.Show(i);
        QVERIFY2(show.source == expected,
                 qPrintable(QStringLiteral("card %1: %2").arg(i).arg(OnsetSourceText(show.source))));
        QCOMPARE(show.onsetNs, std::max(reported.at(i + 1).onsetNs, show.paintNs));
        if (i + 1 < log.Size()) {
            const double frames = double(log.Show(i + 1).onsetNs - show.onsetNs) / double(period);
            counts << QString::number(frames, 'f', 2);
            off += std::abs(frames - double(i == 0 ? 2 * n : n)) * double(period) > 1.5e6;
        }
    }
    const QString seen = counts.join(u' ') + QStringLiteral(" | measured %1 ms (SD %2, %3 frames), counted in %4 ms")
                                                 .arg(double(clock->frameMeasure().periodNs) / 1e6)
                                                 .arg(double(clock->frameMeasure().sdNs) / 1e6)
                                                 .arg(clock->frameMeasure().frames)
                                                 .arg(double(period) / 1e6);
    // Every card but the last has its frames on screen in the log; the target 2N, not one more or
    // less, the cards N. Frames the sync check calls irregular (a rate far from the stated one, as
    // Weston's headless output gives) are not counted here.
    for (std::size_t i = 0; i + 1 < log.Size(); ++i)
        QVERIFY(log.FramesOnScreen(i).has_value());
    qInfo("frames a card: %s, %d off N", qPrintable(seen), off);
    if (QGuiApplication::platformName() == QLatin1String("wayland") && clock->framesIrregular())
        return;
    QVERIFY2(std::abs(counts.front().toDouble() - double(2 * n)) < 0.25, qPrintable(seen));
    QCOMPARE(log.FramesOnScreen(0).value_or(0), 2 * n);
    // A virtual screen's frame stalls now and then under a heavy load: two cards at most off.
    QVERIFY2(off <= 2, qPrintable(seen));
    // The onset line says how long a card is on show.
    w.findChild<QAction *>(QStringLiteral("mGameStatistics"))->trigger();
    const QString line = w.findChild<QLabel *>(QStringLiteral("laOnsets"))->text();
    QVERIFY2(line.contains(QStringLiteral(" frames at ")) && line.contains(QStringLiteral(" ms a card")),
             qPrintable(line));
    QVERIFY2(line.contains(QStringLiteral("Round 1: ")), qPrintable(line));
}

// The statistics opened and hidden while cards come: the window grows and shrinks between two
// cards, and the round goes on with every card on screen as the system tells it.
void TestDesktop::openingTheStatisticsMidRoundLosesNoCard()
{
    TfZelto w;
    auto *clock = w.findChild<timing::PresentationClock *>();
    QVERIFY(clock);
    QVERIFY(showMeasured(w, *clock));
    const game::TOnsetSource expected = screenSource();
    parts(w).mSettingsTime25->trigger();
    parts(w).btStart->click();
    const game::TCardLog &log = w.Game().Cards();
    auto *statistics = w.findChild<QAction *>(QStringLiteral("mGameStatistics"));
    const QSize before = w.size();
    QVERIFY(RunUntil([&] { return log.Size() >= 4; }, 10'000));
    statistics->trigger();
    QVERIFY(RunUntil([&] { return w.size() != before; }, 2000));
    const bool more = RunUntil([&] { return log.Size() >= 8; }, 10'000);
    QStringList sources;
    for (std::size_t i = 0; i < log.Size(); ++i)
        sources << OnsetSourceText(log.Show(i).source);
    QVERIFY2(more, qPrintable(sources.join(u' ') + u' ' + parts(w).stAction->text()));
    w.findChild<QAction *>(QStringLiteral("acHideStatistics"))->trigger();
    QVERIFY(RunUntil([&] { return log.Size() >= 12; }, 10'000));
    QVERIFY2(w.Game().bRunning(), "the round paused by itself");
    parts(w).btStart->click(); // Pause
    QVERIFY(RunUntil(
        [&] {
            for (std::size_t i = 0; i < log.Size(); ++i)
                if (!log.Show(i).reported)
                    return false;
            return true;
        },
        5000));
    for (std::size_t i = 0; i < log.Size(); ++i)
        QVERIFY2(log.Show(i).source == expected,
                 qPrintable(QStringLiteral("card %1: %2").arg(i).arg(OnsetSourceText(log.Show(i).source))));
}

// Minimised mid-round: the round pauses by itself and says why, no card is logged as shown while
// it is, a press meanwhile is judged against nothing; Resume goes on.
void TestDesktop::aHiddenWindowPausesTheRound()
{
    TfZelto w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    parts(w).mSettingsTime25->trigger();
    parts(w).btStart->click();
    const game::TCardLog &log = w.Game().Cards();
    QVERIFY(RunUntil([&] { return log.Size() >= 3; }, 10'000));
    const std::int64_t minimisedNs = timing::MonotonicNs();
    w.showMinimized();
    QVERIFY(RunUntil([&] { return w.Game().Round() == game::TGame::TRound::Paused; }, 5000));
    QCOMPARE(parts(w).stAction->text(), QStringLiteral("Paused: the window was hidden"));
    QCOMPARE(parts(w).btStart->text(), QStringLiteral("Resume"));
    QVERIFY(!parts(w).tiZelto->isActive()); // no card is due while it is
    const std::size_t logged = log.Size();
    for (std::size_t i = 0; i < logged; ++i) // the cards painted while it was minimised were not shown
        if (log.Show(i).paintNs > w.Game().Cards().Show(2).paintNs && log.Show(i).reported)
            QVERIFY(log.Show(i).source == game::TOnsetSource::NotShown || log.Show(i).onsetNs <= minimisedNs);
    QTest::keyClick(parts(w).btStart, 'y');
    QCOMPARE(parts(w).edScore1->text(), QStringLiteral("0"));
    w.showNormal();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Back with the keyboard where the desktop gives it (else that pauses the round again).
    w.activateWindow();
    if (QGuiApplication::applicationState() != Qt::ApplicationActive && !QTest::qWaitForWindowActive(&w))
        QSKIP("this desktop gives the restored window no keyboard: the round would pause again");
    parts(w).btStart->click();
    QCOMPARE(parts(w).btStart->text(), QStringLiteral("Pause"));
    QVERIFY(RunUntil([&] { return log.Size() > logged || !w.Game().bRunning(); }, 5000));
    if (w.Game().PauseReason() == game::TGame::TPauseReason::KeyboardLost)
        QSKIP("this desktop took the keyboard from the restored window: the round paused again");
    QCOMPARE(log.Size(), logged + 1);
    QVERIFY(log.Show(logged).position > 0);
}

void TestDesktop::boxTitlesAreExactlyTheDesignedOnes_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("title");
    QTest::newRow("help") << "help"
                          << "\"Zelto\" help";
    QTest::newRow("about") << "about"
                           << "About \"Zelto\"";
    QTest::newRow("player keys") << "keys"
                                 << "Player keys";
    QTest::newRow("error report") << "error"
                                  << "Card reaction game";
}

void TestDesktop::boxTitlesAreExactlyTheDesignedOnes()
{
    QFETCH(QString, box);
    QFETCH(QString, title);
    ScratchFolder folder(box != QLatin1String("error")); // no pictures: the error report
    TfZelto *w = nullptr;
    const QStringList titles = boxTitles([&] {
        if (box == QLatin1String("error")) {
            w = new TfZelto;
            return;
        }
        w = new TfZelto;
        w->show();
        if (box == QLatin1String("help"))
            parts(*w).mHelpHelp->trigger();
        else if (box == QLatin1String("about"))
            parts(*w).mHelpAbout->trigger();
        else
            parts(*w).edKey2->setText(parts(*w).edKey1->text());
    });
    for (const QString &received : titles)
        QCOMPARE(received, title);
    delete w;
}

// F1, Pause, Ctrl+H, Ctrl+N and Ctrl+Q, each through the window system's own shortcut handling,
// which takes them only while the game window has the keyboard.
void TestDesktop::keysOfTheGameDoTheirWork()
{
    RecordedMessages boxes;
    TfZelto w;
    const auto withKeyboard = [&w] {
        w.activateWindow();
        return QTest::qWaitFor([&w] { return QApplication::activeWindow() == &w; }, 2000);
    };
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    if (!withKeyboard())
        QSKIP("this window system gives the window no keyboard (a headless compositor without a seat)");

    QTest::keyClick(parts(w).btStart, Qt::Key_F1);
    TfHowToPlay *help = WindowParts::fHowToPlay();
    QVERIFY(help && help->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(help));
    help->close();
    QVERIFY(withKeyboard());

    parts(w).btStart->click();
    QTest::keyClick(parts(w).btStart, Qt::Key_Pause);
    QCOMPARE(parts(w).btStart->text(), QStringLiteral("Resume"));
    QTest::keyClick(parts(w).btStart, Qt::Key_Pause);
    QCOMPARE(parts(w).btStart->text(), QStringLiteral("Pause"));
    QTest::keyClick(parts(w).btStart, Qt::Key_H, Qt::ControlModifier);
    QVERIFY(parts(w).fStatistics(w) && parts(w).fStatistics(w)->isVisible());
    QVERIFY(withKeyboard());
    QTest::keyClick(parts(w).btStart, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(parts(w).btStart->text(), QStringLiteral("Start"));
    QTest::keyClick(parts(w).btStart, Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!w.isVisible());
    QVERIFY(boxes.shown.empty());
}

namespace {
// The frames of the windows of that title as GNOME Shell has placed them (tests/gnome-shell-run.sh
// opens its Eval), one for each window.
QList<QRect> shellFrames(const QString &title)
{
    QProcess gdbus;
    gdbus.start(QStringLiteral("gdbus"),
                {"call", "--session", "--dest", "org.gnome.Shell", "--object-path", "/org/gnome/Shell", "--method",
                 "org.gnome.Shell.Eval",
                 "global.get_window_actors().map(a => a.meta_window).filter(w => w.get_title() === '" + title +
                     "').map(w => { const r = w.get_frame_rect(); return [r.x, r.y, r.width, r.height].join(' '); })"
                     ".join(';')"});
    gdbus.waitForFinished();
    // (true, '"306 106 666 272"')
    const QString said = QString::fromUtf8(gdbus.readAllStandardOutput());
    const qsizetype from = said.indexOf(u'"') + 1, to = said.lastIndexOf(u'"');
    QList<QRect> frames;
    for (const QString &frame : said.mid(from, to - from).split(u';', Qt::SkipEmptyParts)) {
        const QStringList n = frame.split(u' ');
        if (n.size() == 4)
            frames.append(QRect(n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt()));
    }
    return frames;
}
} // namespace

void TestDesktop::howToPlayOpensClearOfTheGame_data()
{
    QTest::addColumn<bool>("large");
    QTest::newRow("normal cards") << false;
    QTest::newRow("large cards") << true;
}

// Where the program places it (X) and where GNOME Shell does, How to play covers nothing of the game.
void TestDesktop::howToPlayOpensClearOfTheGame()
{
    QFETCH(bool, large);
    const bool shell = qEnvironmentVariableIsSet("ZELTO_TEST_GNOME_SHELL");
    if (QGuiApplication::platformName() != QLatin1String("xcb") && !shell)
        QSKIP("a Wayland client does not know where its windows are");
    // The shell places a new window clear of those it still shows: the previous row's are gone first.
    if (shell)
        QVERIFY(QTest::qWaitFor([] {
            return shellFrames(QStringLiteral("Card reaction game")).isEmpty() &&
                   shellFrames(QStringLiteral("How to play")).isEmpty();
        }));
    RecordedMessages boxes;
    TfZelto w;
    if (large)
        parts(w).mSettingsCardSizeLarge->trigger();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // A player opens it from a game window on the screen: the shell has placed that window (and
    // dropped the previous row's) before the shell places this one beside it.
    if (shell)
        QVERIFY(QTest::qWaitFor([] {
            const QList<QRect> games = shellFrames(QStringLiteral("Card reaction game"));
            return games.size() == 1 && !games[0].isEmpty();
        }));
    parts(w).mHelpHowToPlay->trigger();
    TfHowToPlay *help = WindowParts::fHowToPlay();
    QVERIFY(help && QTest::qWaitForWindowExposed(help));
    QRect game = w.frameGeometry(), placed = help->frameGeometry();
    if (shell) {
        QList<QRect> games, helps;
        QVERIFY(QTest::qWaitFor([&] {
            games = shellFrames(QStringLiteral("Card reaction game"));
            helps = shellFrames(QStringLiteral("How to play"));
            return games.size() == 1 && helps.size() == 1 && !helps[0].isEmpty();
        }));
        game = games[0];
        placed = helps[0];
    }
    qInfo("game %d,%d %dx%d; How to play %d,%d %dx%d", game.x(), game.y(), game.width(), game.height(), placed.x(),
          placed.y(), placed.width(), placed.height());
    QVERIFY(!placed.intersects(game));
    help->close();
    QVERIFY(boxes.shown.empty());
}

ZELTO_WINDOW_TEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
