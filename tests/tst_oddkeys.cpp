// SPDX-License-Identifier: GPL-3.0-or-later
// Any one character a person can type is a stop key: typed into the key edit, then typed during a
// round, through the same key events a keyboard gives. Control characters are never keys.
#include "deck.h"
#include "onecharedit.h"
#include "pacingclock.h"
#include "random.h"
#include "tfzelto.h"
#include "windowfixture.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

using namespace game;
using namespace toolkit;
using namespace timing;

namespace {
// The two ways text reaches a widget in Qt. KeyEvent is a key press and release carrying the text
// with a key code; Commit is an input method handing over finished text with no key code at all,
// so code that looks at key events alone would miss it.
enum class Typing { KeyEvent, Commit };

// The key code a keyboard gives with a printable ASCII character; none for the others.
int keyCode(const QString &text)
{
    // size() counts UTF-16 units, so e + U+0301 and an emoji (a surrogate pair) have size 2 and
    // get Key_unknown, as does a single unit outside ASCII. Qt's codes for letters are those of
    // the capitals: "y" (0x79) gives 0x59, which is Qt::Key_Y.
    if (text.size() == 1 && text.at(0).unicode() >= 0x20 && text.at(0).unicode() <= 0x7E)
        return text.at(0).toUpper().unicode();
    return Qt::Key_unknown;
}

// A negative code means "derive it from the text". Callers pass one where the text cannot tell it,
// as for End, which has no text, or Ctrl+A, whose text is U+0001.
void type(const QString &text, Typing how = Typing::KeyEvent, int code = -1, Qt::KeyboardModifiers modifiers = {})
{
    // The events go to whichever widget has the focus, so the caller sets the focus first. A
    // failed QVERIFY marks the test as failed but leaves only this helper; the calling test runs
    // on.
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);
    if (how == Typing::Commit) {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(focus, &commit);
        return;
    }
    if (code < 0)
        code = keyCode(text);
    QKeyEvent press(QEvent::KeyPress, code, modifiers, text);
    QApplication::sendEvent(focus, &press);
    QKeyEvent release(QEvent::KeyRelease, code, modifiers, text);
    QApplication::sendEvent(focus, &release);
}

// Empties an edit the way a person does: End, then Backspace.
void empty(QLineEdit *edit)
{
    // The focus stays in the edit afterwards, and callers rely on it: the next type() lands there.
    edit->setFocus();
    type({}, Typing::KeyEvent, Qt::Key_End);
    while (!edit->text().isEmpty()) {
        const qsizetype before = edit->text().size();
        type(QStringLiteral("\b"), Typing::KeyEvent, Qt::Key_Backspace);
        // Each Backspace must shorten the text, or an edit that ignores the key would keep the
        // loop running forever. It need not be by one unit, as a surrogate pair may go in one
        // step.
        QVERIFY(edit->text().size() < before);
    }
}

void addKeyRows()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<Typing>("how");
    QTest::addColumn<int>("player");
    // 95 rows, one per character, with the player alternating by code: space (0x20) is player 1's,
    // "y" (0x79) is player 2's. Running each for both players would double the windows built.
    for (char16_t c = 0x20; c <= 0x7E; ++c)
        QTest::addRow("U+%04X %c", unsigned(c), char(c)) << QString(QChar(c)) << Typing::KeyEvent << 1 + c % 2;
    const std::pair<const char *, QString> others[] = {
        {"Cyrillic ya", QStringLiteral("\u044F")},
        {"e acute, precomposed", QStringLiteral("\u00E9")},
        {"e + combining acute", QStringLiteral("e\u0301")},
        {"emoji U+1F600", QStringLiteral("\U0001F600")},
    };
    // Four texts, each by both ways of typing and for both players: 16 rows. The way and the
    // player are part of the row's name, so a failure tells which combination it was.
    for (const auto &[name, key] : others)
        for (int player : {1, 2}) {
            QTest::addRow("%s, key event, player %d", name, player) << key << Typing::KeyEvent << player;
            QTest::addRow("%s, input method, player %d", name, player) << key << Typing::Commit << player;
        }
}
} // namespace

class TestOddKeys : public QObject {
    Q_OBJECT

private slots:
    void anyTypedCharacterIsAStopKey_data() { addKeyRows(); }
    void anyTypedCharacterIsAStopKey();
    void otherFormOfTheSameLetterIsAnotherKey();
    void controlCharactersNeverMatchNorLandInAKey_data();
    void controlCharactersNeverMatchNorLandInAKey();
    void bothKeysEmptyNothingScores();
};

// The key is chosen in the key edit, then typed twice in a round: once on a wrong card, once on
// the target. Result line, scores, button and timer must all agree that this player, and not the
// other, pressed.
void TestOddKeys::anyTypedCharacterIsAStopKey()
{
    QFETCH(QString, key);
    QFETCH(Typing, how);
    QFETCH(int, player);
    // Declared before the window, so it is destroyed after it and any box the window raises is
    // recorded.
    RecordedMessages boxes;
    TfZelto w;
    showActive(w);
    OneCharEdit *mine = player == 1 ? parts(w).edKey1 : parts(w).edKey2;
    OneCharEdit *other = player == 1 ? parts(w).edKey2 : parts(w).edKey1;
    QLineEdit *myScore = player == 1 ? parts(w).edScore1 : parts(w).edScore2;
    QLineEdit *otherScore = player == 1 ? parts(w).edScore2 : parts(w).edScore1;
    const QString name = (player == 1 ? parts(w).edName1 : parts(w).edName2)->text();
    // Frees the character if the other player holds it, so that the choice cannot clash. In the
    // row for "y", player 2 chooses what is player 1's key at the start.
    if (other->text() == key)
        empty(other);
    empty(mine);
    type(key, how);
    QCOMPARE(mine->text(), key);
    QVERIFY(boxes.shown.empty());

    startRound(w);
    // Typed where it does no harm: the other player's name edit (on the button, space would click it).
    QLineEdit *otherName = player == 1 ? parts(w).edName2 : parts(w).edName1;
    otherName->setFocus();
    type(key, how);
    QCOMPARE(parts(w).edEval->text(), name + QStringLiteral(": Wrong card - Score = -20"));
    QCOMPARE(myScore->text(), QStringLiteral("-20"));
    QCOMPARE(otherScore->text(), QStringLiteral("0"));

    tickUntil(w, OnShow::Target);
    type(key, how);
    QCOMPARE(parts(w).edEval->text(), name + QStringLiteral(": Correct card - Score = +10"));
    // -20 from the wrong card plus 10 for the right one.
    QCOMPARE(myScore->text(), QStringLiteral("-10"));
    QCOMPARE(parts(w).btStart->text(), QStringLiteral("Start"));
    QVERIFY(!parts(w).tiZelto->isActive());
    QVERIFY(otherName->text().endsWith(key + key)); // and it went on to the focused edit, as typed
    QVERIFY(boxes.shown.empty());
}

void TestOddKeys::otherFormOfTheSameLetterIsAnotherKey()
{
    // Keys are compared as typed, byte for byte: no folding of case or of accents.
    RecordedMessages boxes;
    // Player 1 gets é as one code point, player 2 the same letter as e followed by a combining
    // accent. They look alike on screen but differ as strings.
    TfZelto w;
    showActive(w);
    empty(parts(w).edKey1);
    type(QStringLiteral("\u00E9"));
    empty(parts(w).edKey2);
    type(QStringLiteral("e\u0301"), Typing::Commit);
    QVERIFY(boxes.shown.empty()); // two different keys
    QCOMPARE(parts(w).edKey2->text(), QStringLiteral("e\u0301"));

    startRound(w);
    // What is typed below also lands in player 1's name. The result expected is player 2's, whose
    // name stays as designed.
    parts(w).edName1->setFocus();
    // The bare letter, both capital forms and the accent alone: each shares something with a key,
    // none equals one.
    for (const QString &near :
         {QStringLiteral("e"), QStringLiteral("\u00C9"), QStringLiteral("E\u0301"), QStringLiteral("\u0301")})
        type(near);
    QVERIFY(parts(w).edEval->text().isEmpty());
    // Chosen through an input method, pressed through a key event: the way of typing is no part of
    // the key.
    type(QStringLiteral("e\u0301"));
    QCOMPARE(parts(w).edEval->text(), QStringLiteral("Player 2: Wrong card - Score = -20"));
    QCOMPARE(parts(w).edScore1->text(), QStringLiteral("0"));
}

void TestOddKeys::controlCharactersNeverMatchNorLandInAKey_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::newRow("Return") << int(Qt::Key_Return) << 0 << QStringLiteral("\r");
    QTest::newRow("Enter") << int(Qt::Key_Enter) << 0 << QStringLiteral("\r");
    QTest::newRow("Tab") << int(Qt::Key_Tab) << 0 << QStringLiteral("\t");
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0 << QStringLiteral("\b");
    QTest::newRow("Escape") << int(Qt::Key_Escape) << 0 << QStringLiteral("\x1b");
    QTest::newRow("Delete") << int(Qt::Key_Delete) << 0 << QStringLiteral("\x7f");
    // Ctrl with a letter gives the letter's place in the alphabet as a control character: A is 1,
    // Y is 25 (0x19).
    QTest::newRow("Ctrl+A") << int(Qt::Key_A) << int(Qt::ControlModifier) << QStringLiteral("\x01");
    QTest::newRow("Ctrl+Y") << int(Qt::Key_Y) << int(Qt::ControlModifier) << QStringLiteral("\x19");
    // Some platforms give the letter itself with Ctrl or Alt: a command still, not the key.
    QTest::newRow("Ctrl+Y as y") << int(Qt::Key_Y) << int(Qt::ControlModifier) << QStringLiteral("y");
    QTest::newRow("Alt+Y as y") << int(Qt::Key_Y) << int(Qt::AltModifier) << QStringLiteral("y");
}

void TestOddKeys::controlCharactersNeverMatchNorLandInAKey()
{
    QFETCH(int, code);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    RecordedMessages boxes;
    TfZelto w;
    showActive(w);
    empty(parts(w).edKey2);
    // Splits the rows: the first eight carry a control character, the last two a printable "y"
    // that only its modifier turns into a command.
    const bool control = !text.at(0).isPrint();
    if (control) {
        type(text, Typing::KeyEvent, code, Qt::KeyboardModifiers(modifiers));
        // Set again because the key just sent may have moved the focus, as Tab does.
        parts(w).edKey2->setFocus();
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(parts(w).edKey2, &commit);
        // Shown in hex on failure, since a control character would be invisible in the message.
        QVERIFY2(parts(w).edKey2->text().isEmpty(), qPrintable(parts(w).edKey2->text().toUtf8().toHex()));
    }

    startRound(w);
    tickUntil(w, OnShow::Target); // a press of a key now would score
    // A letter with Alt lands in an edit as that letter: in the key edit it would be a key choice.
    for (QWidget *focus : {static_cast<QWidget *>(parts(w).edName1), static_cast<QWidget *>(parts(w).edKey2),
                           static_cast<QWidget *>(parts(w).btStart)}) {
        if (!control && focus == parts(w).edKey2)
            continue;
        focus->setFocus();
        type(text, Typing::KeyEvent, code, Qt::KeyboardModifiers(modifiers));
    }
    // Not for "y": without its modifier it is player 1's key and would score on the target.
    if (control)
        press(w, text);
    QVERIFY2(parts(w).edEval->text().isEmpty(), qPrintable(parts(w).edEval->text()));
    QCOMPARE(parts(w).edScore1->text(), QStringLiteral("0"));
    QCOMPARE(parts(w).edScore2->text(), QStringLiteral("0"));
    // Still running: no press won the round, and no key sent to the focused button clicked it into
    // a pause.
    QCOMPARE(parts(w).btStart->text(), QStringLiteral("Pause"));
    QVERIFY(boxes.shown.empty());
}

void TestOddKeys::bothKeysEmptyNothingScores()
{
    RecordedMessages boxes;
    TfZelto w;
    showActive(w);
    empty(parts(w).edKey1);
    empty(parts(w).edKey2);
    startRound(w);
    parts(w).edName2->setFocus();
    // The empty text comes first: compared plainly, it would equal an empty key.
    QStringList everything = {QString(),
                              QStringLiteral("\u044F"),
                              QStringLiteral("e\u0301"),
                              QStringLiteral("\U0001F600"),
                              QStringLiteral("\r"),
                              QStringLiteral("\t")};
    for (char16_t c = 0x20; c <= 0x7E; ++c)
        everything << QString(QChar(c));
    // Every text is tried before the first tick and again after each tick but the last, with more
    // ticks than the deck has cards.
    for (int card = 0; card < TDeck::Size + 2; ++card) {
        for (const QString &text : everything) {
            press(w, text);
            // Empty text is no keystroke, and Tab would take the focus out of the name edit,
            // perhaps to the button, where a space is a click.
            if (!text.isEmpty() && text != QLatin1String("\t"))
                type(text);
        }
        tick(w);
    }
    QVERIFY(parts(w).edEval->text().isEmpty());
    QCOMPARE(parts(w).edScore1->text(), QStringLiteral("0"));
    QCOMPARE(parts(w).edScore2->text(), QStringLiteral("0"));
    QCOMPARE(parts(w).btStart->text(), QStringLiteral("Pause"));
    // With no key to stop it, the round goes on past the target.
    QVERIFY(parts(w).tiZelto->isActive());
    QVERIFY(boxes.shown.empty());
}

ZELTO_WINDOW_TEST_MAIN(TestOddKeys)
#include "tst_oddkeys.moc"
