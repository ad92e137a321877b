// SPDX-License-Identifier: GPL-3.0-or-later
// A panel beside or below a play area in one window (offscreen, an 800 x 600 screen): the window
// grows by it and gets its size back, the play area keeps its size and is never covered, and the
// keyboard focus goes back where it came from.
#include "panelhost.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

namespace {
// A panel that wants a given size.
class Wanting : public QWidget {
public:
    explicit Wanting(QSize wanted) : wanted(wanted) { setFocusPolicy(Qt::StrongFocus); }
    QSize sizeHint() const override { return wanted; }
    QSize wanted;
};

// A window of a menu bar and a play area of two controls, 300 x 120 with a margin of 10.
struct Window {
    Window(QSize panelWanted)
    {
        window.menuBar()->addMenu(QStringLiteral("Game"));
        auto *play = new QWidget;
        name = new QLineEdit(play);
        name->setGeometry(10, 10, 200, 30);
        button = new QPushButton(QStringLiteral("Start"), play);
        button->setGeometry(210, 80, 80, 30);
        host = new toolkit::PanelHost(play, &window);
        window.setCentralWidget(host);
        panel = new Wanting(panelWanted);
        host->setPanel(panel);
        window.resize(300, window.menuBar()->sizeHint().height() + 120);
        window.move(50, 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    QRect inWindow(const QWidget *part) const { return {part->mapTo(&window, QPoint()), part->size()}; }
    QMainWindow window;
    toolkit::PanelHost *host;
    QLineEdit *name;
    QPushButton *button;
    Wanting *panel;
};
} // namespace

class TestPanelHost : public QObject {
    Q_OBJECT

private slots:
    void panelBesideOrBelowAndBack_data();
    void panelBesideOrBelowAndBack();
    void aGrownPlayAreaMovesThePanel();
    void focusGoesBackWhereItCameFrom();
};

void TestPanelHost::panelBesideOrBelowAndBack_data()
{
    QTest::addColumn<QSize>("wanted");
    QTest::addColumn<bool>("beside");
    QTest::addColumn<QSize>("panel");
    // The screen is 800 x 600: beside the 300 pixels of the play area up to 500; else below.
    QTest::newRow("beside") << QSize(400, 300) << true << QSize(400, 300);
    QTest::newRow("beside, lower than the play area") << QSize(400, 50) << true << QSize(400, 120);
    QTest::newRow("below") << QSize(700, 200) << false << QSize(700, 200);
    // Too wide and too high for the screen: as large as its free area allows (-1).
    QTest::newRow("below, wider than the screen, too high") << QSize(900, 900) << false << QSize(-1, -1);
}

void TestPanelHost::panelBesideOrBelowAndBack()
{
    QFETCH(QSize, wanted);
    QFETCH(bool, beside);
    QFETCH(QSize, panel);
    Window w(wanted);
    const QSize designed = w.window.size();
    QCOMPARE(w.host->playSize(), QSize(300, 120));

    w.host->showPanel();
    QVERIFY(w.host->panelShown());
    QCOMPARE(w.host->side(), beside ? toolkit::PanelSide::Beside : toolkit::PanelSide::Below);
    const QWidget *scroll = w.host->findChild<QScrollArea *>();
    QCOMPARE(w.host->playArea()->size(), QSize(300, 120));
    QVERIFY(!w.inWindow(w.host->playArea()).intersects(w.inWindow(scroll)));
    // Never past the screen's free area, the play area at the window's top left.
    const QRect available = w.window.screen()->availableGeometry();
    QVERIFY(available.contains(w.window.frameGeometry()));
    if (panel.isValid())
        QCOMPARE(scroll->size(), panel);
    else
        QCOMPARE(w.window.frameGeometry().size(), available.size());
    QCOMPARE(w.inWindow(w.host->playArea()).topLeft(), QPoint(0, w.window.menuBar()->height()));

    // Shown again: nothing changes; hidden: the window as it was.
    const QSize grown = w.window.size();
    w.host->showPanel();
    QCOMPARE(w.window.size(), grown);
    w.panel->close();
    QVERIFY(!w.host->panelShown());
    QCOMPARE(w.window.size(), designed);
    QCOMPARE(w.host->playArea()->size(), w.host->size());
}

void TestPanelHost::aGrownPlayAreaMovesThePanel()
{
    Window w(QSize(400, 300));
    const QSize designed = w.window.size();
    w.host->showPanel();
    w.button->setGeometry(210, 200, 80, 30); // lower, as a larger card would push it
    w.host->playAreaChanged();
    QCOMPARE(w.host->playSize(), QSize(300, 240));
    QCOMPARE(w.host->playArea()->size(), QSize(300, 240));
    const QWidget *scroll = w.host->findChild<QScrollArea *>();
    QVERIFY(!w.inWindow(w.host->playArea()).intersects(w.inWindow(scroll)));
    QVERIFY(w.window.height() >= w.window.menuBar()->height() + 240);
    // Hidden: the window without the panel as it was, grown as the play area grew.
    const QSize grownBy(0, 120);
    w.panel->close();
    QCOMPARE(w.window.size(), designed + grownBy);
}

void TestPanelHost::focusGoesBackWhereItCameFrom()
{
    Window w(QSize(400, 300));
    w.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    w.name->setFocus();
    w.host->showPanel();
    QCOMPARE(QApplication::focusWidget(), w.name); // showing leaves the focus where it is
    w.panel->setFocus();
    QCOMPARE(QApplication::focusWidget(), w.panel);
    w.panel->close();
    QCOMPARE(QApplication::focusWidget(), w.name);
    // Hidden without the focus inside: the focus stays where the player put it.
    w.host->showPanel();
    w.button->setFocus();
    w.host->hidePanel();
    QCOMPARE(QApplication::focusWidget(), w.button);
}

QTEST_MAIN(TestPanelHost)
#include "tst_panelhost.moc"
