// SPDX-License-Identifier: GPL-3.0-or-later
#include "onecharedit.h"
#include "pacingclock.h"
#include "pictureview.h"
#include "textfit.h"
#include "tfzelto.h"
#include "windowfixture.h"

#include <QAction>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

using namespace game;
using namespace toolkit;
using namespace timing;

// Registers OnShow with Qt's meta-type system, which addColumn<OnShow> and QFETCH need to carry it
// through the test table. The macro has to stand at global scope, ahead of those uses.
Q_DECLARE_METATYPE(OnShow)

namespace {
// A window in the middle of a round: the target shown, then the first card of the sequence.
struct Round {
    TfZelto w;

    // Activates the window as well as showing it, because setFocus in a test gives a widget the
    // keyboard focus only while its window is active. The settings stay at their defaults: two
    // players, Double, Normal and 500 ms.
    Round()
    {
        w.show();
        w.activateWindow();
        startRound(w);
    }

    // The verdict's colour is the background of the result line, so it is read from the palette's
    // Base role and not from the text colour.
    QColor evalColour() const { return parts(w).edEval->palette().color(QPalette::Base); }
};
} // namespace

// Drives the real window through its buttons, menu actions and typed keys, then reads the outcome
// back from its fields. Each test builds its own window, so scores, keys and settings never carry
// over. A slot ending in _data fills the rows for the test of the same name, which QtTest then
// runs once per row.
class TestReactions : public QObject {
    Q_OBJECT

private slots:
    void judgementScoresAndColoursTheResultLine_data();
    void judgementScoresAndColoursTheResultLine();
    void correctCardEndsTheRoundWithTheTargetOnShow();
    void pressesThatDoNotCount_data();
    void pressesThatDoNotCount();
    void eachPressOnAWrongCardDebitsAgain();
    void ruleChangedMidRoundCountsAtTheNextPress();
    void nameIsReadAtThePress();
    void aLongNameIsShortenedSoTheVerdictShows_data();
    void aLongNameIsShortenedSoTheVerdictShows();
    void pressesBeforeTheFirstCardAreWrongInEveryRound();

    void previewSeesAKeyOnceBeforeTheFocusedControl();
    void previewSeesInputMethodCommits();
    void keysWithCommandModifiersAreNotTyped();
    void keysTypedIntoAnotherWindowAreNotPreviewed();

    void settingsItemsMoveTheirGroupsCheckMark_data();
    void settingsItemsMoveTheirGroupsCheckMark();
    void intervalTakesEffectAtTheNextTick();

    void duplicateKeyIsRefusedAndEmptied();
    void emptyKeysRaiseNothing();
    void onePlayerGameEmptiesAnyKeyOfPlayer2();
    void keyEditHoldsOneWholeCharacter_data();
    void keyEditHoldsOneWholeCharacter();
    void helpAndAboutShowTheirTexts();
};

// The rows cross both wrong-card rules with the three bad-suit rules and the three kinds of card.
// A correct card gives +10 under any of them; a wrong card costs 10 under Simple and 20 under
// Double.
void TestReactions::judgementScoresAndColoursTheResultLine_data()
{
    QTest::addColumn<QString>("wrongCard");
    QTest::addColumn<QString>("badSuit");
    QTest::addColumn<OnShow>("current");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("score");

    // Lime marks a correct card, green a half credit, yellow a half debit and red a full debit.
    const QColor lime(0, 255, 0), green(0, 128, 0), yellow(255, 255, 0), red(255, 0, 0);
    QTest::newRow("Simple/Normal correct")
        << "Simple" << "Normal" << OnShow::Target << "Player 1: Correct card - Score = +10" << lime << "10";
    QTest::newRow("Simple/Normal wrong") << "Simple" << "Normal" << OnShow::OtherRank
                                         << "Player 1: Wrong card - Score = -10" << red << "-10";
    // Under Normal the right rank in the wrong suit costs as much as a wrong card; only the
    // wording differs.
    QTest::newRow("Simple/Normal bad suit") << "Simple" << "Normal" << OnShow::SameRank
                                            << "Player 1: Correct rank, but wrong suit - Score = -10" << red << "-10";
    QTest::newRow("Simple/HalfDebit correct")
        << "Simple" << "HalfDebit" << OnShow::Target << "Player 1: Correct card - Score = +10" << lime << "10";
    QTest::newRow("Simple/HalfDebit wrong")
        << "Simple" << "HalfDebit" << OnShow::OtherRank << "Player 1: Wrong card - Score = -10" << red << "-10";
    // Half of the Simple debit: 10 / 2 = 5, taken off the score.
    QTest::newRow("Simple/HalfDebit bad suit")
        << "Simple" << "HalfDebit" << OnShow::SameRank << "Player 1: Correct rank, but wrong suit - Score = -5"
        << yellow << "-5";
    QTest::newRow("Simple/HalfCredit correct")
        << "Simple" << "HalfCredit" << OnShow::Target << "Player 1: Correct card - Score = +10" << lime << "10";
    QTest::newRow("Simple/HalfCredit wrong")
        << "Simple" << "HalfCredit" << OnShow::OtherRank << "Player 1: Wrong card - Score = -10" << red << "-10";
    // The result line writes a gain with its plus sign, the score field without one: "+5" against
    // "5".
    QTest::newRow("Simple/HalfCredit bad suit")
        << "Simple" << "HalfCredit" << OnShow::SameRank << "Player 1: Correct rank, but wrong suit - Score = +5"
        << green << "5";
    QTest::newRow("Double/Normal correct")
        << "Double" << "Normal" << OnShow::Target << "Player 1: Correct card - Score = +10" << lime << "10";
    QTest::newRow("Double/Normal wrong") << "Double" << "Normal" << OnShow::OtherRank
                                         << "Player 1: Wrong card - Score = -20" << red << "-20";
    QTest::newRow("Double/Normal bad suit") << "Double" << "Normal" << OnShow::SameRank
                                            << "Player 1: Correct rank, but wrong suit - Score = -20" << red << "-20";
    QTest::newRow("Double/HalfDebit correct")
        << "Double" << "HalfDebit" << OnShow::Target << "Player 1: Correct card - Score = +10" << lime << "10";
    QTest::newRow("Double/HalfDebit wrong")
        << "Double" << "HalfDebit" << OnShow::OtherRank << "Player 1: Wrong card - Score = -20" << red << "-20";
    // The half debit follows the wrong-card rule: under Double it is 20 / 2 = 10, where Simple
    // takes 5.
    QTest::newRow("Double/HalfDebit bad suit")
        << "Double" << "HalfDebit" << OnShow::SameRank << "Player 1: Correct rank, but wrong suit - Score = -10"
        << yellow << "-10";
    QTest::newRow("Double/HalfCredit correct")
        << "Double" << "HalfCredit" << OnShow::Target << "Player 1: Correct card - Score = +10" << lime << "10";
    QTest::newRow("Double/HalfCredit wrong")
        << "Double" << "HalfCredit" << OnShow::OtherRank << "Player 1: Wrong card - Score = -20" << red << "-20";
    // The half credit does not follow the wrong-card rule: it is +5 here, just as under Simple.
    QTest::newRow("Double/HalfCredit bad suit")
        << "Double" << "HalfCredit" << OnShow::SameRank << "Player 1: Correct rank, but wrong suit - Score = +5"
        << green << "5";
}

// The rules are switched after the round has started, so this also relies on the verdict using the
// settings in force at the press. The key "y" belongs to player 1 by default, "m" to player 2.
void TestReactions::judgementScoresAndColoursTheResultLine()
{
    QFETCH(QString, wrongCard);
    QFETCH(QString, badSuit);
    QFETCH(OnShow, current);
    QFETCH(QString, line);
    QFETCH(QColor, colour);
    QFETCH(QString, score);

    Round r;
    // The action is looked up by object name, here "mSettingsWrongCard" plus "Simple" or "Double",
    // so the words in the table must match the names of the menu items exactly.
    r.w.findChild<QAction *>(QStringLiteral("mSettingsWrongCard") + wrongCard)->trigger();
    r.w.findChild<QAction *>(QStringLiteral("mSettingsBadSuit") + badSuit)->trigger();
    tickUntil(r.w, current);
    typeKey(parts(r.w).btStart, QStringLiteral("y"));
    QCOMPARE(parts(r.w).edEval->text(), line);
    QCOMPARE(r.evalColour(), colour);
    QCOMPARE(parts(r.w).edScore1->text(), score);
    // Player 2 did not press, so that score must stay untouched whatever player 1's press was
    // worth.
    QCOMPARE(parts(r.w).edScore2->text(), QStringLiteral("0"));
}

void TestReactions::correctCardEndsTheRoundWithTheTargetOnShow()
{
    Round r;
    // Play the round to its target, as the timer would.
    tickUntil(r.w, OnShow::Target);
    // Grabbed before the press, so that the comparison further down proves that winning leaves the
    // target on show and does not blank or replace the card.
    const QImage target = parts(r.w).imCard->grab().toImage();
    typeKey(parts(r.w).btStart, QStringLiteral("m"));
    QCOMPARE(parts(r.w).edEval->text(), QStringLiteral("Player 2: Correct card - Score = +10"));
    QCOMPARE(parts(r.w).edScore2->text(), QStringLiteral("10"));
    // A win ends the round completely: the button offers Start again, the card timer is off and
    // the stAction text is empty.
    QCOMPARE(parts(r.w).btStart->text(), QStringLiteral("Start"));
    QVERIFY(!parts(r.w).tiZelto->isEnabled());
    QVERIFY(parts(r.w).stAction->text().isEmpty());
    QCOMPARE(parts(r.w).imCard->grab().toImage(), target);

    // The first correct press wins: the other player's press comes too late.
    typeKey(parts(r.w).btStart, QStringLiteral("y"));
    // The card on show still equals the target, so this zero comes from the round being over and
    // not from a wrong card.
    QCOMPARE(parts(r.w).edScore1->text(), QStringLiteral("0"));
    QCOMPARE(parts(r.w).edEval->text(), QStringLiteral("Player 2: Correct card - Score = +10"));

    // The scores stay into the next round.
    parts(r.w).btStart->click();
    QCOMPARE(parts(r.w).edScore2->text(), QStringLiteral("10"));
    // A new start clears the verdict of the last round, while the scores run on.
    QVERIFY(parts(r.w).edEval->text().isEmpty());
}

// The state column names how far the window is taken before the key is typed; the test turns it
// into clicks and ticks.
void TestReactions::pressesThatDoNotCount_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("typed");
    // Keys are compared with their case: "Y" is not player 1's "y".
    QTest::newRow("upper case of y") << "running"
                                     << "Y";
    QTest::newRow("no player's key") << "running"
                                     << "x";
    QTest::newRow("paused") << "paused"
                            << "y";
    QTest::newRow("before any round") << "idle"
                                      << "y";
    // A game for one player leaves player 2 without a key, so "m" belongs to nobody.
    QTest::newRow("player 2 in a one-player game") << "one player"
                                                   << "m";
}

void TestReactions::pressesThatDoNotCount()
{
    QFETCH(QString, state);
    QFETCH(QString, typed);
    // A bare window and not a Round, since the idle row needs one in which no round was ever
    // started.
    TfZelto w;
    if (state == QLatin1String("one player")) {
        // Choosing one player changes nothing until New is triggered; that is when player 2's key
        // is emptied.
        parts(w).mSettingsPlayers1->trigger();
        parts(w).mGameNew->trigger();
        QVERIFY(parts(w).edKey2->text().isEmpty());
    }
    if (state != QLatin1String("idle")) {
        parts(w).btStart->click();
        // The first tick shows the target and the second the first card of the sequence, so a
        // press that counted would get a verdict here.
        tick(w);
        tick(w);
    }
    if (state == QLatin1String("paused"))
        parts(w).btStart->click();
    // Read once the state is reached, as it differs by row: the same button starts, pauses and
    // resumes. A press that counted as correct would turn it back to "Start".
    const QString caption = parts(w).btStart->text();
    typeKey(parts(w).btStart, typed);
    QCOMPARE(parts(w).edScore1->text(), QStringLiteral("0"));
    QCOMPARE(parts(w).edScore2->text(), QStringLiteral("0"));
    QVERIFY(parts(w).edEval->text().isEmpty());
    QCOMPARE(parts(w).btStart->text(), caption);
}

void TestReactions::eachPressOnAWrongCardDebitsAgain()
{
    Round r;
    tickUntil(r.w, OnShow::OtherRank);
    typeKey(parts(r.w).btStart, QStringLiteral("y"));
    typeKey(parts(r.w).btStart, QStringLiteral("y"));
    // No tick comes between the presses, so both meet the same card: 2 x -20 = -40 under the
    // default Double rule. A wrong press neither uses up the card nor stops the round.
    QCOMPARE(parts(r.w).edScore1->text(), QStringLiteral("-40"));
    QCOMPARE(parts(r.w).btStart->text(), QStringLiteral("Pause"));
    QVERIFY(parts(r.w).tiZelto->isEnabled());
}

void TestReactions::ruleChangedMidRoundCountsAtTheNextPress()
{
    Round r;
    tickUntil(r.w, OnShow::SameRank);
    typeKey(parts(r.w).btStart, QStringLiteral("y"));
    QCOMPARE(parts(r.w).edScore1->text(), QStringLiteral("-20"));
    parts(r.w).mSettingsBadSuitHalfCredit->trigger();
    typeKey(parts(r.w).btStart, QStringLiteral("y"));
    // The same card is judged again under the new rule, and the earlier debit is not worked out
    // afresh: -20 + 5 = -15.
    QCOMPARE(parts(r.w).edScore1->text(), QStringLiteral("-15"));
    QCOMPARE(parts(r.w).edEval->text(), QStringLiteral("Player 1: Correct rank, but wrong suit - Score = +5"));
}

void TestReactions::nameIsReadAtThePress()
{
    Round r;
    tickUntil(r.w, OnShow::OtherRank);
    // Changed after the round has started, and with a letter outside ASCII, so a name stored at
    // the start would fail the check below.
    parts(r.w).edName2->setText(QStringLiteral("Zoë"));
    typeKey(parts(r.w).btStart, QStringLiteral("m"));
    QCOMPARE(parts(r.w).edEval->text(), QStringLiteral("Zoë: Wrong card - Score = -20"));
}

// The shortened column says whether an ellipsis is expected in the line on show.
void TestReactions::aLongNameIsShortenedSoTheVerdictShows_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("shortened");
    QTest::newRow("fits") << QStringLiteral("Bartholomew") << false;
    QTest::newRow("a long name") << QStringLiteral("Bartholomew Montgomery-Fitzwilliam the Third") << true;
    QTest::newRow("100,000 characters (the field keeps 32,767)") << QStringLiteral("W").repeated(100000) << true;
    // Each of these emoji takes two UTF-16 units, so cutting the text at an arbitrary unit could
    // leave half of one.
    QTest::newRow("emoji, cut between characters") << QStringLiteral("\U0001F600").repeated(300) << true;
}

void TestReactions::aLongNameIsShortenedSoTheVerdictShows()
{
    QFETCH(QString, name);
    QFETCH(bool, shortened);
    Round r;
    tickUntil(r.w, OnShow::OtherRank);
    parts(r.w).edName1->setText(name);
    // Read back because a QLineEdit cuts text to its maximum length, 32,767 by default: the
    // 100,000 letters of one row come back shorter, and the expected line must be built from what
    // was kept.
    name = parts(r.w).edName1->text();
    for (int press = 0; press < 2; ++press) { // the second press leaves the same line
        typeKey(parts(r.w).btStart, QStringLiteral("y"));
        const QString verdict = QStringLiteral(": Wrong card - Score = -20");
        // The whole line survives beside the shortened one, so shortening affects what is
        // displayed and not what is known of the verdict.
        QCOMPARE(wholeResultLine(r.w), name + verdict);
        const QString shown = parts(r.w).edEval->text();
        QVERIFY2(shown.endsWith(verdict), qPrintable(shown.right(80)));
        // U+2026 is the ellipsis that marks the cut. A name that fits must be shown without it.
        QCOMPARE(shown.contains(QChar(0x2026)), shortened);
        QVERIFY(shown.size() < 200);
        // Measured in the field's own font against the width it has for text, since a limit on the
        // number of characters alone says nothing about fitting.
        QVERIFY(QFontMetrics(parts(r.w).edEval->font()).horizontalAdvance(shown) <=
                toolkit::TextWidth(parts(r.w).edEval));
        QVERIFY(shown.isValidUtf16()); // no half of a character
    }
    QCOMPARE(parts(r.w).edScore1->text(), QStringLiteral("-40"));
}

void TestReactions::pressesBeforeTheFirstCardAreWrongInEveryRound()
{
    TfZelto w;
    // Half credit is on so that a press judged by rank would show up as +5; the -20 expected below
    // can only come from the plain wrong-card verdict.
    parts(w).mSettingsBadSuitHalfCredit->trigger();
    // The second pass starts after a won round, when the card on show was the target. Nothing left
    // over from that may make an early press count as correct.
    for (int round = 1; round <= 2; ++round) {
        // Between Start and the first tick, then while the target is on show.
        parts(w).btStart->click();
        press(w, QStringLiteral("y"));
        QCOMPARE(parts(w).edEval->text(), QStringLiteral("Player 1: Wrong card - Score = -20"));
        tick(w);
        // The target itself is on show now, yet the press is wrong: a card has to come round again
        // in the sequence to be claimed.
        press(w, QStringLiteral("y"));
        QCOMPARE(parts(w).edEval->text(), QStringLiteral("Player 1: Wrong card - Score = -20"));
        QCOMPARE(parts(w).btStart->text(), QStringLiteral("Pause"));
        // Win the round, so that the next one starts after a won round.
        while (w.Game().cCurrent() != w.Game().cTarget())
            tick(w);
        // Player 2 takes the win, which keeps player 1's score made up of debits alone.
        press(w, QStringLiteral("m"));
        QCOMPARE(parts(w).btStart->text(), QStringLiteral("Start"));
    }
    // Two early presses in each of two rounds: 4 x -20 = -80. Player 2's two wins give 2 x 10 =
    // 20.
    QCOMPARE(parts(w).edScore1->text(), QStringLiteral("-80"));
    QCOMPARE(parts(w).edScore2->text(), QStringLiteral("20"));
}

void TestReactions::previewSeesAKeyOnceBeforeTheFocusedControl()
{
    Round r;
    tickUntil(r.w, OnShow::OtherRank);
    // Without an active window the setFocus calls below would not take effect, and the test
    // depends on which control has the focus.
    QVERIFY(QTest::qWaitForWindowActive(&r.w));

    // A stop key typed into a name edit counts once and lands in the edit too.
    parts(r.w).edName1->setFocus();
    parts(r.w).edName1->setText(QStringLiteral("Ann"));
    typeKey(parts(r.w).edName1, QStringLiteral("y"));
    // -20 and not -40: the key passes through the preview and then the edit, but is judged once.
    QCOMPARE(parts(r.w).edScore1->text(), QStringLiteral("-20"));
    QCOMPARE(parts(r.w).edName1->text(), QStringLiteral("Anny"));
    QCOMPARE(parts(r.w).edEval->text(),
             QStringLiteral("Ann: Wrong card - Score = -20")); // judged before the edit took it

    // The space bar still presses a focused button, after the preview saw it.
    parts(r.w).edKey2->setText(QString());
    // Makes the space bar player 2's key, so that one keystroke has two jobs: to be judged as a
    // press and to click the focused button.
    parts(r.w).edKey2->setText(QStringLiteral(" "));
    parts(r.w).btStart->setFocus();
    QTest::keyClick(parts(r.w).btStart, Qt::Key_Space);
    // The debit proves the order. Had the click come first, the round would have been paused and
    // the press would not have counted.
    QCOMPARE(parts(r.w).edScore2->text(), QStringLiteral("-20"));
    QCOMPARE(parts(r.w).btStart->text(), QStringLiteral("Resume"));
}

// An input method delivers its text as a commit and not as an ordinary key press, so the preview
// has to handle both ways for a key such as "é" to work.
void TestReactions::previewSeesInputMethodCommits()
{
    Round r;
    tickUntil(r.w, OnShow::OtherRank);
    parts(r.w).edKey1->setText(QStringLiteral("é"));
    parts(r.w).edName1->setFocus();
    commitText(parts(r.w).edName1, QStringLiteral("é"));
    QCOMPARE(parts(r.w).edScore1->text(), QStringLiteral("-20"));
    // The commit also reaches the edit, appended to the default name "Player 1".
    QCOMPARE(parts(r.w).edName1->text(), QStringLiteral("Player 1é"));
}

void TestReactions::keysWithCommandModifiersAreNotTyped()
{
    Round r;
    tickUntil(r.w, OnShow::OtherRank);
    for (const Qt::KeyboardModifier modifier : {Qt::ControlModifier, Qt::AltModifier, Qt::MetaModifier})
        typeKey(parts(r.w).btStart, QStringLiteral("y"), modifier);
    // Three presses were made, one with each modifier. Had they been judged, the score would stand
    // at -60.
    QCOMPARE(parts(r.w).edScore1->text(), QStringLiteral("0"));
    typeKey(parts(r.w).btStart, QStringLiteral("y"), Qt::ShiftModifier); // a shifted character is still typed
    QCOMPARE(parts(r.w).edScore1->text(), QStringLiteral("-20"));
}

void TestReactions::keysTypedIntoAnotherWindowAreNotPreviewed()
{
    Round r;
    tickUntil(r.w, OnShow::OtherRank);
    // The box is a child of the game's window, so being related to that window must not be enough
    // for its keys to count. It is opened with show(), which returns at once and lets the test go
    // on.
    QMessageBox box(QMessageBox::Information, QStringLiteral("Box"), QStringLiteral("Text"), QMessageBox::Ok, &r.w);
    box.show();
    // One key goes to a control inside the box and another to the box itself, one for each player,
    // so either path would show in its own score.
    typeKey(box.button(QMessageBox::Ok), QStringLiteral("y"));
    typeKey(&box, QStringLiteral("m"));
    QCOMPARE(parts(r.w).edScore1->text(), QStringLiteral("0"));
    QCOMPARE(parts(r.w).edScore2->text(), QStringLiteral("0"));
}

// Each row states the factors and the interval in full, because a click in one group must leave
// the other groups at their defaults of 2.0, -1.0 and 500 ms. The "again" rows click the item that
// is already marked.
void TestReactions::settingsItemsMoveTheirGroupsCheckMark_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("item");
    QTest::addColumn<double>("wrongCardFactor");
    QTest::addColumn<double>("badSuitFactor");
    QTest::addColumn<int>("interval");
    QTest::newRow("1 player") << "mSettingsPlayers"
                              << "1" << 2.0 << -1.0 << 500;
    QTest::newRow("2 players again") << "mSettingsPlayers"
                                     << "2" << 2.0 << -1.0 << 500;
    QTest::newRow("Simple") << "mSettingsWrongCard"
                            << "Simple" << 1.0 << -1.0 << 500;
    QTest::newRow("Double again") << "mSettingsWrongCard"
                                  << "Double" << 2.0 << -1.0 << 500;
    QTest::newRow("Half debit") << "mSettingsBadSuit"
                                << "HalfDebit" << 2.0 << -0.5 << 500;
    QTest::newRow("Half credit") << "mSettingsBadSuit"
                                 << "HalfCredit" << 2.0 << 0.5 << 500;
    QTest::newRow("Normal again") << "mSettingsBadSuit"
                                  << "Normal" << 2.0 << -1.0 << 500;
    // The time items are named in hundredths of a second: "25" stands for 0.25 s, which is 250 ms.
    QTest::newRow("0.25") << "mSettingsTime"
                          << "25" << 2.0 << -1.0 << 250;
    QTest::newRow("0.50 again") << "mSettingsTime"
                                << "50" << 2.0 << -1.0 << 500;
    QTest::newRow("1.00") << "mSettingsTime"
                          << "100" << 2.0 << -1.0 << 1000;
    QTest::newRow("2.00") << "mSettingsTime"
                          << "200" << 2.0 << -1.0 << 2000;
}

void TestReactions::settingsItemsMoveTheirGroupsCheckMark()
{
    QFETCH(QString, group);
    QFETCH(QString, item);
    QFETCH(double, wrongCardFactor);
    QFETCH(double, badSuitFactor);
    QFETCH(int, interval);
    TfZelto w;
    // The menu carries the group's name and its items that name plus their own word, for example
    // "mSettingsTime" and "mSettingsTime25".
    QMenu *menu = w.findChild<QMenu *>(group);
    QAction *clicked = w.findChild<QAction *>(group + item);
    QVERIFY(menu && clicked);
    // A click on any item, twice: a real click flips the mark itself before the handler runs.
    for (int click = 0; click < 2; ++click) {
        clicked->trigger();
        // Looks at the whole menu, so it catches a second mark left behind as well as a mark lost
        // by the repeated click.
        for (QAction *other : menu->actions())
            QCOMPARE(other->isChecked(), other == clicked);
    }
    QCOMPARE(w.Game().Settings().rWrongCardFactor(), wrongCardFactor);
    QCOMPARE(w.Game().Settings().rBadSuitFactor(), badSuitFactor);
    QCOMPARE(w.Game().Settings().iInterval, interval);
    QCOMPARE(w.Game().iPlayers(), 2); // the number of players waits for New
}

void TestReactions::intervalTakesEffectAtTheNextTick()
{
    Round r;
    QCOMPARE(parts(r.w).tiZelto->interval(), 500);
    parts(r.w).mSettingsTime200->trigger();
    // The wait in progress keeps its length; the new setting is picked up when the next tick sets
    // the wait after it.
    QCOMPARE(parts(r.w).tiZelto->interval(), 500);
    tick(r.w);
    QCOMPARE(parts(r.w).tiZelto->interval(), 2000);
}

void TestReactions::duplicateKeyIsRefusedAndEmptied()
{
    // Collects the messages the window raises, so the test can read them afterwards. Declared
    // before the window, it also outlives it.
    RecordedMessages boxes;
    TfZelto w;
    // "y" is already player 1's key by default, so this is a duplicate as soon as the text
    // changes.
    parts(w).edKey2->setText(QStringLiteral("y"));
    QCOMPARE(boxes.shown.size(), std::size_t(1));
    QCOMPARE(boxes.shown[0].kind, MessageKind::Error);
    QCOMPARE(boxes.shown[0].caption, QStringLiteral("Player keys"));
    QCOMPARE(boxes.shown[0].text, QStringLiteral("You must use a different key for each player!"));
    // The edit that was changed last gives way; the other player keeps the key already held.
    QVERIFY(parts(w).edKey2->text().isEmpty());
    QCOMPARE(parts(w).edKey1->text(), QStringLiteral("y"));

    parts(w).edKey2->setText(QStringLiteral("Y")); // another key: case counts
    // The same clash from the other side: now player 1's edit is the one changed, so it is emptied
    // and player 2 keeps "Y".
    parts(w).edKey1->setText(QStringLiteral("Y"));
    QCOMPARE(boxes.shown.size(), std::size_t(2));
    QVERIFY(parts(w).edKey1->text().isEmpty());
    QCOMPARE(parts(w).edKey2->text(), QStringLiteral("Y"));
}

// Two empty edits hold equal text but are not a duplicate, and an empty key matches nothing that
// is typed.
void TestReactions::emptyKeysRaiseNothing()
{
    RecordedMessages boxes;
    Round r;
    parts(r.w).edKey1->clear();
    parts(r.w).edKey2->clear();
    QVERIFY(boxes.shown.empty());
    tickUntil(r.w, OnShow::OtherRank);
    typeKey(parts(r.w).btStart, QStringLiteral("y"));
    typeKey(parts(r.w).btStart, QStringLiteral("m"));
    QCOMPARE(parts(r.w).edScore1->text(), QStringLiteral("0"));
    QCOMPARE(parts(r.w).edScore2->text(), QStringLiteral("0"));
}

void TestReactions::onePlayerGameEmptiesAnyKeyOfPlayer2()
{
    RecordedMessages boxes;
    TfZelto w;
    parts(w).mSettingsPlayers1->trigger();
    parts(w).mGameNew->trigger();
    parts(w).edKey2->setText(QStringLiteral("q"));
    QVERIFY(parts(w).edKey2->text().isEmpty());
    // "y" is player 1's key, yet no message may come: with one player the edit is simply emptied,
    // before the clash matters.
    parts(w).edKey2->setText(QStringLiteral("y"));
    QVERIFY(parts(w).edKey2->text().isEmpty());
    QVERIFY(boxes.shown.empty());
}

// The typed column lists separate commits made in turn, and held is what the edit must contain
// after the last one.
void TestReactions::keyEditHoldsOneWholeCharacter_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("held");
    QTest::newRow("a second letter is refused") << QStringList{"a", "b"} << "a";
    QTest::newRow("emoji stays whole") << QStringList{QStringLiteral("\U0001F600")} << QStringLiteral("\U0001F600");
    // The accent is a second code point but forms one character with the "e" before it, so it is
    // accepted where a second letter is refused.
    QTest::newRow("combining accent joins its letter")
        << QStringList{"e", QStringLiteral("\u0301")} << QStringLiteral("e\u0301");
    QTest::newRow("cyrillic") << QStringList{QStringLiteral("я")} << QStringLiteral("я");
}

void TestReactions::keyEditHoldsOneWholeCharacter()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, held);
    Round r;
    // The default key has to go first, or the edit would already be full and the first commit
    // would be the one refused.
    parts(r.w).edKey1->clear();
    parts(r.w).edKey1->setFocus();
    for (const QString &text : typed)
        commitText(parts(r.w).edKey1, text);
    QCOMPARE(parts(r.w).edKey1->text(), held);

    // Typed as one character during the round, it is player 1's key.
    tickUntil(r.w, OnShow::OtherRank);
    // Moves the focus off the key edit, so that the typed character is a press in the game and not
    // more input for that edit.
    parts(r.w).btStart->setFocus();
    typeKey(parts(r.w).btStart, held);
    // A debit shows that the character was recognised as a single key, including those made of two
    // UTF-16 units.
    QCOMPARE(parts(r.w).edScore1->text(), QStringLiteral("-20"));
}

void TestReactions::helpAndAboutShowTheirTexts()
{
    RecordedMessages boxes;
    Round r;
    parts(r.w).mHelpHelp->trigger();
    parts(r.w).mHelpAbout->trigger();
    // Recorded in the order triggered: the help text is at index 0 and the about text at index 1.
    QCOMPARE(boxes.shown.size(), std::size_t(2));
    QCOMPARE(boxes.shown[0].kind, MessageKind::Information);
    QCOMPARE(boxes.shown[0].caption, QStringLiteral("\"Zelto\" help"));
    QCOMPARE(
        boxes.shown[0].text,
        QStringLiteral("The aim of the game is simple: Take a card deck, shuffle it and show the first card to the "
                       "players. Then hide the card in the deck and show all the cards one by one. If the initial "
                       "card appears, the player, who pushed \"his\" keyboard key, scores. If he pushes for a "
                       "wrong card, his score is debited."));
    QCOMPARE(boxes.shown[1].caption, QStringLiteral("About \"Zelto\""));
    // The about text is checked by its opening and a few fragments, so other wording in it can
    // change without breaking the test, unlike the help text above, which must match in full.
    QVERIFY(boxes.shown[1].text.startsWith(QStringLiteral("Cards reaction game for 1 or 2 players.\r\n")));
    QVERIFY(boxes.shown[1].text.contains(QStringLiteral("1.0")));
    QVERIFY(boxes.shown[1].text.contains(QStringLiteral("August 2019")));
    // The boxes do not pause the round.
    QCOMPARE(parts(r.w).btStart->text(), QStringLiteral("Pause"));
    QVERIFY(parts(r.w).tiZelto->isEnabled());
}

// The moc include after this is needed because the Q_OBJECT class is defined in a source file and
// not in a header.
ZELTO_WINDOW_TEST_MAIN(TestReactions)
#include "tst_reactions.moc"
