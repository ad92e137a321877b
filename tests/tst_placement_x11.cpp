// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics window on a real X server with a window manager (tests/x11-wm-run.sh): where it
// opens, how it comes forward when opened again, and that the keyboard stays with the game.
#include "windowfixture.h"

#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>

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

// Where `window` is in the window manager's stacking order, bottom first.
qsizetype stackedAt(const QWidget *window)
{
    return rootWindows("_NET_CLIENT_LIST_STACKING").indexOf(window->winId());
}
} // namespace

class TestPlacementX11 : public QObject {
    Q_OBJECT

private slots:
    void statisticsOpenClearOfTheGameAndComeForward();
};

void TestPlacementX11::statisticsOpenClearOfTheGameAndComeForward()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("run by ctest under an X server with a window manager (tests/x11-wm-run.sh)");
    TfZelto w;
    showActive(w);
    QTRY_VERIFY(w.frameGeometry() != w.geometry()); // framed by the window manager
    QTRY_COMPARE(activeWindow(), w.winId());

    parts(w).mGameStatistics->trigger();
    TfStatistics *s = parts(w).fStatistics(w);
    QVERIFY(QTest::qWaitForWindowExposed(s));
    QTRY_VERIFY(s->frameGeometry() != s->geometry());
    QTest::qWait(200); // what the window manager does after mapping
    const QRect available = w.screen()->availableGeometry();
    const QString where = QStringLiteral("statistics %1,%2 %3x%4 on %5x%6, game %7,%8 %9x%10")
                              .arg(s->frameGeometry().x())
                              .arg(s->frameGeometry().y())
                              .arg(s->frameGeometry().width())
                              .arg(s->frameGeometry().height())
                              .arg(available.width())
                              .arg(available.height())
                              .arg(w.frameGeometry().x())
                              .arg(w.frameGeometry().y())
                              .arg(w.frameGeometry().width())
                              .arg(w.frameGeometry().height());
    qInfo("%s", qPrintable(where));
    QVERIFY2(available.contains(s->frameGeometry()), qPrintable(where));
    // Clear of the game window wherever the screen has room for the smallest statistics window.
    const bool room = available.width() >= w.frameGeometry().right() + 8 + TfStatistics::SmallestSize.width() ||
                      available.height() >= w.frameGeometry().bottom() + 8 + TfStatistics::SmallestSize.height();
    if (room)
        QVERIFY2(!s->frameGeometry().intersects(w.frameGeometry()), qPrintable(where));
    QVERIFY(s->width() >= std::min(TfStatistics::SmallestSize.width(), available.width()) - 2);
    // Beside the game on a wide screen, the stops' columns in full: no scroll bar runs across them.
    if (available.width() - w.frameGeometry().width() >= 1200)
        QVERIFY2(!s->tbStops->horizontalScrollBar()->isVisible(), qPrintable(where));
    // The keyboard stayed with the game.
    QCOMPARE(QApplication::activeWindow(), &w);
    QTRY_COMPARE(activeWindow(), w.winId());

    // Covered by another window, it comes forward when opened again; the keyboard stays.
    QWidget cover;
    cover.setGeometry(s->geometry());
    cover.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cover));
    cover.activateWindow();
    QTRY_VERIFY(stackedAt(&cover) > stackedAt(s));
    w.activateWindow();
    QTRY_COMPARE(activeWindow(), w.winId());
    parts(w).mGameStatistics->trigger();
    QTRY_VERIFY2(stackedAt(s) > stackedAt(&cover), qPrintable(where));
    QTRY_COMPARE(activeWindow(), w.winId());
}

ZELTO_WINDOW_TEST_MAIN(TestPlacementX11)
#include "tst_placement_x11.moc"
