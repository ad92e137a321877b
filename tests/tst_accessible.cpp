// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told: the card on show by its name after every card, the fields the
// player cannot edit as read-only and those they can as editable, and each new result line
// announced as a change of the line's name.
#include "texts.h"
#include "tfzelto.h"
#include "windowfixture.h"

#include <QAccessible>
#include <QLineEdit>

namespace {
QAccessibleInterface *reader(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// The name changes the accessibility clients are told of, per object.
struct NameChanges {
    NameChanges()
    {
        recorded().clear();
        previous = QAccessible::installUpdateHandler([](QAccessibleEvent *event) {
            if (event->type() == QAccessible::NameChanged)
                recorded().append(event->object());
        });
        QAccessible::setActive(true);
    }
    ~NameChanges() { QAccessible::installUpdateHandler(previous); }
    static QList<QObject *> &recorded()
    {
        static QList<QObject *> objects;
        return objects;
    }
    qsizetype of(QObject *object) const { return recorded().count(object); }

private:
    QAccessible::UpdateHandler previous;
};
} // namespace

class TestAccessible : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cardOnShowIsNamedAfterEveryCard();
    void readOnlyFieldsAreReadOnly_data();
    void readOnlyFieldsAreReadOnly();
    void eachResultIsAnnounced();
};

// Qt tells the accessibility clients of a change only while a bridge listens (tests/atspi-run.sh).
bool announcing()
{
    return QAccessible::isActive();
}

void TestAccessible::initTestCase()
{
    if (qEnvironmentVariableIsSet("ZELTO_TEST_ATSPI")) {
        // The bridge connects to the accessibility bus from the event loop.
        TfZelto w;
        w.show();
        QVERIFY(QTest::qWaitFor(announcing, 10000));
    }
    qInfo("accessibility bridge %s", announcing() ? "listening" : "absent: the announcements are not checked");
}

void TestAccessible::cardOnShowIsNamedAfterEveryCard()
{
    RecordedMessages boxes;
    NameChanges changes;
    TfZelto w;
    QAccessibleInterface *card = reader(parts(w).imCard);
    QCOMPARE(card->text(QAccessible::Name), QStringLiteral("Card back"));
    QCOMPARE(card->text(QAccessible::Description), QStringLiteral("Card on show"));
    const qsizetype toldBefore = changes.of(parts(w).imCard);
    parts(w).btStart->click();
    tick(w);
    QCOMPARE(card->text(QAccessible::Name), texts::CardText(w.Game().cTarget()));
    for (int i = 0; i < 60; ++i) { // past the end of the deck, into its next pass
        tick(w);
        QCOMPARE(card->text(QAccessible::Name), texts::CardText(w.Game().cCurrent()));
    }
    if (announcing())
        QCOMPARE(changes.of(parts(w).imCard) - toldBefore, 61); // every card told once
    parts(w).mGameNew->trigger();
    QCOMPARE(card->text(QAccessible::Name), QStringLiteral("Card back"));
}

void TestAccessible::readOnlyFieldsAreReadOnly_data()
{
    QTest::addColumn<bool>("computer");
    QTest::newRow("two people") << false;
    QTest::newRow("against the computer") << true;
}

void TestAccessible::readOnlyFieldsAreReadOnly()
{
    QFETCH(bool, computer);
    RecordedMessages boxes;
    TfZelto w;
    if (computer) {
        w.findChild<QAction *>(QStringLiteral("mSettingsOpponentBeginner"))->trigger();
        parts(w).mGameNew->trigger();
    }
    const auto fields = {parts(w).edName1, static_cast<QLineEdit *>(parts(w).edKey1), parts(w).edScore1,
                         parts(w).edName2, static_cast<QLineEdit *>(parts(w).edKey2), parts(w).edScore2,
                         parts(w).edEval};
    for (QLineEdit *field : fields) {
        const bool fixed = field == parts(w).edScore1 || field == parts(w).edScore2 || field == parts(w).edEval ||
                           (computer && (field == parts(w).edName2 || field == parts(w).edKey2));
        QCOMPARE(field->isReadOnly(), fixed);
        const QAccessible::State state = reader(field)->state();
        QVERIFY2(bool(state.readOnly) == fixed, qPrintable(field->objectName()));
        QVERIFY2(bool(state.editable) == !fixed, qPrintable(field->objectName()));
    }
}

void TestAccessible::eachResultIsAnnounced()
{
    if (!announcing())
        QSKIP("no accessibility bridge listens: run by tests/atspi-run.sh");
    RecordedMessages boxes;
    NameChanges changes;
    TfZelto w;
    QAccessibleInterface *line = reader(parts(w).edEval);
    QCOMPARE(line->text(QAccessible::Name), QStringLiteral("Result of the last reaction"));
    startRound(w);
    const qsizetype toldBefore = changes.of(parts(w).edEval);
    press(w, QStringLiteral("y"));
    QCOMPARE(changes.of(parts(w).edEval) - toldBefore, 1);
    QCOMPARE(line->text(QAccessible::Name), QStringLiteral("Player 1: Wrong card - Score = -20"));
    QCOMPARE(line->text(QAccessible::Value), parts(w).edEval->text());
    press(w, QStringLiteral("m"));
    QCOMPARE(changes.of(parts(w).edEval) - toldBefore, 2);
    QCOMPARE(line->text(QAccessible::Name), QStringLiteral("Player 2: Wrong card - Score = -20"));
    // A long name: the field shortens it, the name read out is whole.
    parts(w).edName1->setText(QStringLiteral("Maximiliane Wolkenstein-Rodeneck von und zu Trostburg"));
    press(w, QStringLiteral("y"));
    QCOMPARE(line->text(QAccessible::Name),
             QStringLiteral("Maximiliane Wolkenstein-Rodeneck von und zu Trostburg: Wrong card - Score = -20"));
    QCOMPARE(changes.of(parts(w).edEval) - toldBefore, 3);
    parts(w).mGameNew->trigger(); // the line empties: named as a field again
    QCOMPARE(line->text(QAccessible::Name), QStringLiteral("Result of the last reaction"));
}

ZELTO_WINDOW_TEST_MAIN(TestAccessible)
#include "tst_accessible.moc"
