// SPDX-License-Identifier: GPL-3.0-or-later
#include "onecharedit.h"
#include "pictureview.h"
#include "tfzelto.h"
#include "windowfixture.h"

#include <QAccessible>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QStyleOptionButton>
#include <set>

namespace {
QString spokenName(QObject *object)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(QAccessible::Name) : QString();
}

// The controls and menus as designed, without Qt's own parts and the plain container of the controls.
QList<QWidget *> designedWidgets(const TfZelto &w)
{
    QList<QWidget *> designed;
    for (QWidget *widget : w.findChildren<QWidget *>())
        if (!widget->objectName().isEmpty() && !widget->objectName().startsWith(QStringLiteral("qt_")))
            designed.push_back(widget);
    return designed;
}

void closeMenus(TfZelto &w)
{
    while (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    if (parts(w).mMenu->hasFocus())
        QTest::keyClick(parts(w).mMenu, Qt::Key_Escape);
}
} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT

private slots:
    void everyControlHasItsOwnSpokenName();
    void menuBarOpensFromEveryTabStop_data();
    void menuBarOpensFromEveryTabStop();
    void aWholeGameWithoutAMouse();
    void noMenuShortcutSwallowsATypedCharacter();
    void aStopKeyTypedInAMenuIsNotJudged_data();
    void aStopKeyTypedInAMenuIsNotJudged();
    void aHeldKeyIsOnePress();
    void startShowsItsFocusFrameFromTheStart();
};

void TestKeyboard::everyControlHasItsOwnSpokenName()
{
    TfZelto w;
    showActive(w);
    QCOMPARE(QApplication::focusWidget(), parts(w).btStart);
    std::set<QString> inputNames;
    for (QWidget *control : designedWidgets(w)) {
        const QString objectName = control->objectName();
        const QString name = spokenName(control);
        QVERIFY2(!name.isEmpty(), qPrintable(objectName));
        // The two player columns must be told apart by ear.
        if (qobject_cast<QLineEdit *>(control))
            QVERIFY2(inputNames.insert(name).second, qPrintable(objectName + QStringLiteral(": ") + name));
    }
    QCOMPARE(inputNames.size(), std::size_t(7));
    // Every item of the bar and of each menu, as a screen reader walks them.
    int items = 0;
    for (QWidget *menu : designedWidgets(w)) {
        if (!qobject_cast<QMenuBar *>(menu) && !qobject_cast<QMenu *>(menu))
            continue;
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(menu);
        for (int i = 0; i < face->childCount(); ++i) {
            QAccessibleInterface *item = face->child(i);
            if (item->role() == QAccessible::Separator)
                continue;
            ++items;
            QVERIFY2(!item->text(QAccessible::Name).isEmpty(), qPrintable(menu->objectName()));
        }
    }
    QCOMPARE(items, 3 + 3 + 8 + 2 + 5 + 2 + 3 + 4 + 3 + 2 + 3);
    // Names go beside the captions: the designed texts stay as they are.
    QCOMPARE(parts(w).mGame->title(), QStringLiteral("Game"));
    QCOMPARE(parts(w).mSettings->menuAction()->text(), QStringLiteral("Settings"));
    QCOMPARE(parts(w).btStart->text(), QStringLiteral("Start"));
    QCOMPARE(spokenName(parts(w).btStart), QStringLiteral("Start"));
}

void TestKeyboard::menuBarOpensFromEveryTabStop_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    for (const char *focus : {"btStart", "edName1", "edKey1", "edName2", "edKey2"}) {
        QTest::addRow("Alt, %s", focus) << QString::fromLatin1(focus) << int(Qt::Key_Alt);
        QTest::addRow("F10, %s", focus) << QString::fromLatin1(focus) << int(Qt::Key_F10);
    }
}

void TestKeyboard::menuBarOpensFromEveryTabStop()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    TfZelto w;
    showActive(w);
    QCOMPARE(QApplication::focusWidget(), parts(w).btStart);
    QWidget *control = w.findChild<QWidget *>(focus);
    control->setFocus();
    const QString keyBefore = parts(w).edKey1->text();

    const auto modifier = key == Qt::Key_Alt ? Qt::AltModifier : Qt::NoModifier;
    QTest::keyClick(control, Qt::Key(key), modifier);
    QCOMPARE(parts(w).mMenu->activeAction(), parts(w).mGame->menuAction());
    if (key == Qt::Key_F10)
        QCOMPARE(QApplication::activePopupWidget(), parts(w).mGame);
    else
        QVERIFY(parts(w).mMenu->hasFocus());
    // Esc leaves the menus, and the focus is back where it was.
    for (int i = 0; i < 2 && (QApplication::activePopupWidget() || parts(w).mMenu->hasFocus()); ++i)
        QTest::keyClick(QApplication::activePopupWidget() ? QApplication::activePopupWidget() : parts(w).mMenu,
                        Qt::Key_Escape);
    QVERIFY(!QApplication::activePopupWidget());
    QCOMPARE(QApplication::focusWidget(), control);
    QCOMPARE(parts(w).edKey1->text(), keyBefore);
}

// Space on Start, the stop key, and New from the menu by arrows and Return.
void TestKeyboard::aWholeGameWithoutAMouse()
{
    RecordedMessages messages;
    TfZelto w;
    showActive(w);
    QCOMPARE(QApplication::focusWidget(), parts(w).btStart);
    QTest::keyClick(parts(w).btStart, Qt::Key_Space);
    QCOMPARE(parts(w).btStart->text(), QStringLiteral("Pause"));
    tick(w); // the target
    tick(w); // the first card of the sequence, never the target
    QTest::keyClick(parts(w).btStart, Qt::Key_Y, Qt::NoModifier);
    QVERIFY(parts(w).edEval->text().startsWith(QStringLiteral("Player 1: ")));
    QVERIFY(parts(w).edScore1->text() != QStringLiteral("0"));

    QTest::keyClick(parts(w).btStart, Qt::Key_F10);
    QCOMPARE(QApplication::activePopupWidget(), parts(w).mGame);
    QTest::keyClick(parts(w).mGame, Qt::Key_Down);
    QCOMPARE(parts(w).mGame->activeAction(), parts(w).mGameNew);
    QTest::keyClick(parts(w).mGame, Qt::Key_Return);
    QCOMPARE(parts(w).edScore1->text(), QStringLiteral("0"));
    QCOMPARE(parts(w).btStart->text(), QStringLiteral("Start"));
    QVERIFY(!QApplication::activePopupWidget());

    // Alt, then to the right: Settings, and down into its first submenu.
    QTest::keyClick(parts(w).btStart, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyClick(parts(w).mMenu, Qt::Key_Right);
    QCOMPARE(parts(w).mMenu->activeAction(), parts(w).mSettings->menuAction());
    QTest::keyClick(parts(w).mMenu, Qt::Key_Down);
    QCOMPARE(QApplication::activePopupWidget(), parts(w).mSettings);
    closeMenus(w);
    QVERIFY(messages.shown.empty());
}

void TestKeyboard::noMenuShortcutSwallowsATypedCharacter()
{
    TfZelto w;
    const auto command = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    // A shortcut is a command key, or a key that types nothing, like F1, F10 or Pause.
    for (QAction *item : w.findChildren<QAction *>())
        for (const QKeySequence &sequence : item->shortcuts())
            for (int i = 0; i < sequence.count(); ++i)
                QVERIFY2((sequence[i].keyboardModifiers() & command) || sequence[i].key() >= Qt::Key_Escape,
                         qPrintable(item->objectName() + QStringLiteral(": ") + sequence.toString()));
    for (QShortcut *shortcut : w.findChildren<QShortcut *>())
        for (const QKeySequence &sequence : shortcut->keys())
            for (int i = 0; i < sequence.count(); ++i)
                QVERIFY2((sequence[i].keyboardModifiers() & command) || sequence[i].key() >= Qt::Key_Escape,
                         qPrintable(sequence.toString()));
}

// A menu is a window of its own: what is typed there is not a reaction, also where the menu hands
// a key it does not use on to its menu bar.
void TestKeyboard::aStopKeyTypedInAMenuIsNotJudged_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("how");
    QTest::newRow("Game by F10") << "mGame"
                                 << "F10";
    QTest::newRow("Game by a click") << "mGame"
                                     << "click";
    QTest::newRow("Settings by a click") << "mSettings"
                                         << "click";
    QTest::newRow("a submenu of Settings") << "mSettingsPlayers"
                                           << "click";
    QTest::newRow("Help by a click") << "mHelp"
                                     << "click";
    QTest::newRow("Help by F10 and the arrows") << "mHelp"
                                                << "F10";
}

void TestKeyboard::aStopKeyTypedInAMenuIsNotJudged()
{
    QFETCH(QString, menu);
    QFETCH(QString, how);
    TfZelto w;
    showActive(w);
    startRound(w);
    auto *wanted = w.findChild<QMenu *>(menu);
    QMenu *top = wanted == parts(w).mSettingsPlayers ? parts(w).mSettings : wanted;
    if (how == QLatin1String("F10")) {
        QTest::keyClick(parts(w).btStart, Qt::Key_F10);
        while (QApplication::activePopupWidget() && QApplication::activePopupWidget() != top)
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Right);
    } else {
        QTest::mouseClick(parts(w).mMenu, Qt::LeftButton, {},
                          parts(w).mMenu->actionGeometry(top->menuAction()).center());
    }
    QTRY_COMPARE(QApplication::activePopupWidget(), top);
    if (wanted != top) {
        QTest::keyClick(top, Qt::Key_Down);
        QTest::keyClick(top, Qt::Key_Right);
        QTRY_COMPARE(QApplication::activePopupWidget(), wanted);
    }

    const QString score = parts(w).edScore1->text();
    const QString line = parts(w).edEval->text();
    for (const char *key : {"y", "m"})
        typeKey(QApplication::activePopupWidget(), QString::fromLatin1(key)); // keys go to the open menu
    QCOMPARE(parts(w).edScore1->text(), score);
    QCOMPARE(parts(w).edScore2->text(), score);
    QCOMPARE(parts(w).edEval->text(), line);

    closeMenus(w);
    QVERIFY(!QApplication::activePopupWidget());
    typeKey(parts(w).btStart, QStringLiteral("y")); // back in the window, a stop key counts again
    QVERIFY(parts(w).edScore1->text() != score);
}

// The keyboard repeats a held key; the player pressed once. The repeats still reach the field.
void TestKeyboard::aHeldKeyIsOnePress()
{
    TfZelto w;
    showActive(w);
    startRound(w);
    parts(w).edName2->setFocus();
    parts(w).edName2->clear();
    const auto press = [&](bool repeat) {
        QKeyEvent event(QEvent::KeyPress, Qt::Key_Y, Qt::NoModifier, QStringLiteral("y"), repeat);
        QApplication::sendEvent(parts(w).edName2, &event);
    };
    press(false);
    const QString score = parts(w).edScore1->text();
    QVERIFY(score != QStringLiteral("0"));
    for (int i = 0; i < 10; ++i)
        press(true);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Y, Qt::NoModifier, QStringLiteral("y"));
    QApplication::sendEvent(parts(w).edName2, &release);
    QCOMPARE(parts(w).edScore1->text(), score);
    QCOMPARE(parts(w).edName2->text(), QStringLiteral("y").repeated(11));

    press(false); // pressed again: judged again
    QVERIFY(parts(w).edScore1->text() != score);
}

// A keyboard player sees at once where the space bar goes.
void TestKeyboard::startShowsItsFocusFrameFromTheStart()
{
    TfZelto w;
    showActive(w);
    QCOMPARE(QApplication::focusWidget(), parts(w).btStart);
    QStyleOptionButton option;
    option.initFrom(parts(w).btStart);
    QVERIFY(option.state & QStyle::State_HasFocus);
    QVERIFY(option.state & QStyle::State_KeyboardFocusChange);
    // The frame is what the style draws only for a focus that the keyboard may use.
    const QImage framed = parts(w).btStart->grab().toImage();
    w.setAttribute(Qt::WA_KeyboardFocusChange, false);
    QVERIFY(parts(w).btStart->grab().toImage() != framed);
}

ZELTO_WINDOW_TEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
