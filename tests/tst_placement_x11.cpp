// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics panel on a real X server with a window manager (tests/x11-wm-run.sh) and a
// desktop's top bar: the game window grows by the panel within the screen's free area, the panel
// never lies over the cards, the figures and the chart show whole where the screen has room, the
// keyboard stays with the game, and hiding the panel gives the window back its size and place.
#include "panelhost.h"
#include "reactionchart.h"
#include "windowfixture.h"

#include <QHeaderView>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>

Q_DECLARE_METATYPE(game::TCardSize)

namespace {
// The root window's property as a list of window ids (xprop, package x11-utils).
QList<WId> rootWindows(const char *property)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QString::fromLatin1(property)});
    xprop.waitForFinished();
    QList<WId> ids;
    const QString out = QString::fromLatin1(xprop.readAllStandardOutput());
    for (const QString &word : out.mid(out.indexOf(u'#') + 1).split(u',', Qt::SkipEmptyParts))
        ids.append(word.trimmed().toULongLong(nullptr, 16));
    return ids;
}

WId activeWindow()
{
    const QList<WId> ids = rootWindows("_NET_ACTIVE_WINDOW");
    return ids.isEmpty() ? 0 : ids.first();
}

bool setWindowProperty(WId window, const char *name, const char *format, const QString &value)
{
    return QProcess::execute(QStringLiteral("xprop"),
                             {QStringLiteral("-id"), QString::number(window), QStringLiteral("-f"),
                              QString::fromLatin1(name), QString::fromLatin1(format), QStringLiteral("-set"),
                              QString::fromLatin1(name), value}) == 0;
}

// A desktop's bar across the top of the screen, `height` device pixels high, that the window
// manager keeps free (as GNOME's top bar).
class TopBar : public QWidget {
public:
    explicit TopBar(int height)
    {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        setGeometry(0, 0, screen.width(), 1 + height / int(devicePixelRatio()));
        const int right = int(screen.width() * devicePixelRatio()) - 1;
        created = setWindowProperty(winId(), "_NET_WM_WINDOW_TYPE", "32a", QStringLiteral("_NET_WM_WINDOW_TYPE_DOCK"));
        QGuiApplication::sync();
        show();
        created = created && setWindowProperty(winId(), "_NET_WM_STRUT_PARTIAL", "32c",
                                               QStringLiteral("0,0,%1,0,0,0,0,0,0,%2,0,0").arg(height).arg(right));
    }
    bool created = false;
};

QString rectText(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString where(const QWidget &w, const QRect &available)
{
    return QStringLiteral("game %1 on a free area %2").arg(rectText(w.frameGeometry()), rectText(available));
}
} // namespace

class TestPlacementX11 : public QObject {
    Q_OBJECT

private slots:
    void statisticsBesideOrBelowTheCardsWithinTheScreen_data();
    void statisticsBesideOrBelowTheCardsWithinTheScreen();
};

void TestPlacementX11::statisticsBesideOrBelowTheCardsWithinTheScreen_data()
{
    QTest::addColumn<game::TCardSize>("cardSize");
    QTest::newRow("normal card") << game::TCardSize::Normal;
    QTest::newRow("large card") << game::TCardSize::Large;
}

void TestPlacementX11::statisticsBesideOrBelowTheCardsWithinTheScreen()
{
    QFETCH(game::TCardSize, cardSize);
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("run by ctest under an X server with a window manager (tests/x11-wm-run.sh)");
    TopBar bar(32);
    QVERIFY(bar.created);
    QScreen *screen = QGuiApplication::primaryScreen();
    QTRY_VERIFY(screen->availableGeometry().top() > 0); // the window manager keeps the bar free

    game::TSettings settings;
    settings.cardSize = cardSize;
    TfZelto w(settings);
    showActive(w);
    QTRY_VERIFY(w.frameGeometry() != w.geometry()); // framed by the window manager
    QTRY_COMPARE(activeWindow(), w.winId());
    QTest::qWait(100);
    const QRect designed = w.frameGeometry();
    const QSize designedSize = w.size();
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);

    parts(w).mGameStatistics->trigger();
    TfStatistics *s = parts(w).fStatistics(w);
    auto *host = w.findChild<toolkit::PanelHost *>();
    QVERIFY(s && host);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // What the window manager does with the new size and place.
    QRect settled;
    for (int quiet = 0, waited = 0; quiet < 4 && waited < 60; ++waited) {
        QTest::qWait(50);
        quiet = w.frameGeometry() == settled ? quiet + 1 : 0;
        settled = w.frameGeometry();
    }
    const QRect available = screen->availableGeometry();
    const QString at = where(w, available);
    qInfo("%s, panel %s %dx%d (wants %dx%d, needs %dx%d)", qPrintable(at),
          host->side() == toolkit::PanelSide::Beside ? "beside" : "below", s->parentWidget()->width(),
          s->parentWidget()->height(), s->sizeHint().width(), s->sizeHint().height(), s->minimumSizeHint().width(),
          s->minimumSizeHint().height());

    // The cards never covered: the play area whole, the panel clear of it.
    const QWidget *play = host->playArea();
    QCOMPARE(play->size(), host->playSize());
    const QWidget *panel = host->findChild<QScrollArea *>();
    QVERIFY(panel && panel->isVisible());
    QVERIFY2(
        !QRect(play->mapTo(&w, QPoint()), play->size()).intersects(QRect(panel->mapTo(&w, QPoint()), panel->size())),
        qPrintable(at));
    QCOMPARE(parts(w).imCard->visibleRegion(), QRegion(parts(w).imCard->rect()));
    // Within the screen's free area, wherever the screen holds the designed window and a panel.
    const bool holds = available.width() >= designed.width() && available.height() >= designed.height() + 150;
    if (holds)
        QVERIFY2(available.contains(w.frameGeometry()), qPrintable(at));
    else
        QVERIFY2(available.contains(w.frameGeometry().topLeft()), qPrintable(at));
    // The figures and the chart whole, without scrolling, wherever the screen has room for them
    // (with the designed card at scale 1 on every screen here).
    auto *scroll = host->findChild<QScrollArea *>();
    const bool room = !scroll->verticalScrollBar()->isVisible();
    if (screen->devicePixelRatio() == 1 && cardSize == game::TCardSize::Normal)
        QVERIFY2(room, qPrintable(at));
    if (room) {
        QTableWidget *figures = s->tbStatistics;
        const int last = figures->rowCount() - 1;
        QVERIFY2(figures->rowViewportPosition(last) + figures->rowHeight(last) <= figures->viewport()->height(),
                 qPrintable(at));
        QVERIFY2(figures->horizontalHeader()->length() <= figures->viewport()->width(), qPrintable(at));
        QVERIFY2(s->chReactions->height() >= s->chReactions->minimumSizeHint().height(), qPrintable(at));
    }
    // Beside the cards on a wide screen, the stops' columns in full: no scroll bar runs across them.
    if (available.width() >= 1900)
        QCOMPARE(host->side(), toolkit::PanelSide::Beside);
    if (host->side() == toolkit::PanelSide::Beside)
        QVERIFY2(!s->tbStops->horizontalScrollBar()->isVisible(), qPrintable(at));
    // The history's columns in full beside its chart at scale 1: no scroll bar runs across them.
    if (screen->devicePixelRatio() == 1) {
        s->tcPages->setCurrentWidget(s->tbHistory->parentWidget());
        QTRY_VERIFY(s->tbHistory->isVisible());
        QVERIFY2(!s->tbHistory->horizontalScrollBar()->isVisible(),
                 qPrintable(at + QStringLiteral(", history %1 wide for columns of %2 (hint %3)")
                                     .arg(s->tbHistory->viewport()->width())
                                     .arg(s->tbHistory->horizontalHeader()->length())
                                     .arg(s->tbHistory->sizeHint().width())));
        s->tcPages->setCurrentIndex(0);
    }
    // The keyboard stayed with the game, on the control it was on.
    QCOMPARE(QApplication::activeWindow(), &w);
    QCOMPARE(QApplication::focusWidget(), focus);
    QTRY_COMPARE(activeWindow(), w.winId());

    // How to play, opened now, may cover the panel but neither the cards nor the round's button
    // wherever the screen has room for them side by side (at scale 1 on every screen here); on a
    // smaller one the round waits while it is open.
    parts(w).mHelpHowToPlay->trigger();
    TfHowToPlay *help = WindowParts::fHowToPlay();
    QVERIFY(help && QTest::qWaitForWindowExposed(help));
    QTRY_VERIFY(help->frameGeometry() != help->geometry()); // framed by the window manager
    const QRect helpFrame = help->frameGeometry();
    const QString helpAt = at + QStringLiteral(", How to play at ") + rectText(helpFrame);
    qInfo("%s", qPrintable(helpAt));
    if (screen->devicePixelRatio() == 1) {
        for (const QWidget *shown : {static_cast<QWidget *>(parts(w).imCard), static_cast<QWidget *>(parts(w).btStart)})
            QVERIFY2(!helpFrame.intersects(QRect(shown->mapToGlobal(QPoint()), shown->size())), qPrintable(helpAt));
        QCOMPARE(help->size(), TfHowToPlay::WantedSize); // over the panel, as large as it was made to be
    }
    help->close();
    QTRY_COMPARE(activeWindow(), w.winId());
    QTRY_COMPARE(QApplication::activeWindow(), &w);

    // Hidden from inside, with the focus there: the window as before, the focus back on the game.
    s->tbStops->setFocus();
    QTest::keyClick(s->tbStops, Qt::Key_Escape);
    QVERIFY(!panel->isVisible());
    QTRY_COMPARE(w.size(), designedSize);
    QTRY_COMPARE(w.frameGeometry(), designed);
    QCOMPARE(QApplication::focusWidget(), focus);
}

ZELTO_WINDOW_TEST_MAIN(TestPlacementX11)
#include "tst_placement_x11.moc"
