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
    if (w.mMenu->hasFocus())
        QTest::keyClick(w.mMenu, Qt::Key_Escape);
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
};

void TestKeyboard::everyControlHasItsOwnSpokenName()
{
    TfZelto w;
    showActive(w);
    QCOMPARE(QApplication::focusWidget(), w.btStart);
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
    QCOMPARE(items, 3 + 2 + 4 + 2 + 2 + 3 + 4 + 2);
    // Names go beside the captions: the designed texts stay as they are.
    QCOMPARE(w.mGame->title(), QStringLiteral("Game"));
    QCOMPARE(w.mSettings->menuAction()->text(), QStringLiteral("Settings"));
    QCOMPARE(w.btStart->text(), QStringLiteral("Start"));
    QCOMPARE(spokenName(w.btStart), QStringLiteral("Start"));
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
    QCOMPARE(QApplication::focusWidget(), w.btStart);
    QWidget *control = w.findChild<QWidget *>(focus);
    control->setFocus();
    const QString keyBefore = w.edKey1->text();

    const auto modifier = key == Qt::Key_Alt ? Qt::AltModifier : Qt::NoModifier;
    QTest::keyClick(control, Qt::Key(key), modifier);
    QCOMPARE(w.mMenu->activeAction(), w.mGame->menuAction());
    if (key == Qt::Key_F10)
        QCOMPARE(QApplication::activePopupWidget(), w.mGame);
    else
        QVERIFY(w.mMenu->hasFocus());
    // Esc leaves the menus, and the focus is back where it was.
    for (int i = 0; i < 2 && (QApplication::activePopupWidget() || w.mMenu->hasFocus()); ++i)
        QTest::keyClick(QApplication::activePopupWidget() ? QApplication::activePopupWidget() : w.mMenu,
                        Qt::Key_Escape);
    QVERIFY(!QApplication::activePopupWidget());
    QCOMPARE(QApplication::focusWidget(), control);
    QCOMPARE(w.edKey1->text(), keyBefore);
}

// Space on Start, the stop key, and New from the menu by arrows and Return.
void TestKeyboard::aWholeGameWithoutAMouse()
{
    RecordedMessages messages;
    TfZelto w;
    showActive(w);
    QCOMPARE(QApplication::focusWidget(), w.btStart);
    QTest::keyClick(w.btStart, Qt::Key_Space);
    QCOMPARE(w.btStart->text(), QStringLiteral("Pause"));
    w.tiZeltoTimer(); // the target
    w.tiZeltoTimer(); // the first card of the sequence, never the target
    QTest::keyClick(w.btStart, Qt::Key_Y, Qt::NoModifier);
    QVERIFY(w.edEval->text().startsWith(QStringLiteral("Player 1: ")));
    QVERIFY(w.edScore1->text() != QStringLiteral("0"));

    QTest::keyClick(w.btStart, Qt::Key_F10);
    QCOMPARE(QApplication::activePopupWidget(), w.mGame);
    QTest::keyClick(w.mGame, Qt::Key_Down);
    QCOMPARE(w.mGame->activeAction(), w.mGameNew);
    QTest::keyClick(w.mGame, Qt::Key_Return);
    QCOMPARE(w.edScore1->text(), QStringLiteral("0"));
    QCOMPARE(w.btStart->text(), QStringLiteral("Start"));
    QVERIFY(!QApplication::activePopupWidget());

    // Alt, then to the right: Settings, and down into its first submenu.
    QTest::keyClick(w.btStart, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyClick(w.mMenu, Qt::Key_Right);
    QCOMPARE(w.mMenu->activeAction(), w.mSettings->menuAction());
    QTest::keyClick(w.mMenu, Qt::Key_Down);
    QCOMPARE(QApplication::activePopupWidget(), w.mSettings);
    closeMenus(w);
    QVERIFY(messages.shown.empty());
}

void TestKeyboard::noMenuShortcutSwallowsATypedCharacter()
{
    TfZelto w;
    const auto command = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    for (QAction *item : w.findChildren<QAction *>())
        for (const QKeySequence &sequence : item->shortcuts())
            for (int i = 0; i < sequence.count(); ++i)
                QVERIFY2(sequence[i].keyboardModifiers() & command,
                         qPrintable(item->objectName() + QStringLiteral(": ") + sequence.toString()));
    // Other shortcuts may use keys that type nothing, like F10.
    for (QShortcut *shortcut : w.findChildren<QShortcut *>())
        for (const QKeySequence &sequence : shortcut->keys())
            for (int i = 0; i < sequence.count(); ++i)
                QVERIFY2((sequence[i].keyboardModifiers() & command) || sequence[i].key() >= Qt::Key_Escape,
                         qPrintable(sequence.toString()));
}

ZELTO_WINDOW_TEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
