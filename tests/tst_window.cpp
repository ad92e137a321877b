// SPDX-License-Identifier: GPL-3.0-or-later
#include "deck.h"
#include "onecharedit.h"
#include "pacingclock.h"
#include "pictures.h"
#include "pictureview.h"
#include "random.h"
#include "tfzelto.h"
#include "windowfixture.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleFactory>

using namespace game;
using namespace toolkit;
using namespace timing;

namespace {

// Goes from the card to its picture number, then to the path, then to the image, so a test can
// compare what the window shows with a card of the deck without knowing the numbering of the
// files.
QImage face(TCard card)
{
    return pictureFile(QString::fromStdString(PicturePath(CardPictureNumber(card))));
}
} // namespace

// Drives a real TfZelto through its own buttons, menu actions and keys, and reads the outcome from
// its widgets, its timer and the game behind it. Every case makes its own window, so no score or
// round carries over. Rounds are stepped with tick(w): the first tick after Start shows the
// target, and each later one shows the next card of the deck. Expected cards are read from
// w.Game(), so they hold for whatever deck was drawn.
class TestWindow : public QObject {
    Q_OBJECT

private slots:
    void startUpShowsTheDesignedWindow();
    void controlsSitWhereDesigned_data();
    void controlsSitWhereDesigned();
    void everyDesignedNameIsReachable();
    void menuCarriesTheDesignedCheckMarks();
    void windowGivenSettingsShowsThemAndPlaysByThem();
    void roundShowsTargetThenTheDeckOnTheTimer();
    void buttonPausesAndResumes();
    void newDuringARoundShowsTheBackAndResetsScores();
    void onePlayerGameHidesAndEmptiesTheSecondColumn();
    void exitClosesTheWindowDuringARound();
    void missingFacePausesOnceAndResumeRecovers();
    void missingBackAtStartUpKeepsTheDesignedBack();
    void resultLineAndScoresFollowTheDesktopsStyle();
};

void TestWindow::startUpShowsTheDesignedWindow()
{
    TfZelto w;
    w.show();
    // The checks of visibility and focus further down need a window that is really on the screen,
    // not just one that was asked to show itself.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.windowTitle(), QStringLiteral("Card reaction game"));
    QCOMPARE(parts(w).edName1->text(), QStringLiteral("Player 1"));
    QCOMPARE(parts(w).edName2->text(), QStringLiteral("Player 2"));
    QCOMPARE(parts(w).edKey1->text(), QStringLiteral("y"));
    QCOMPARE(parts(w).edKey2->text(), QStringLiteral("m"));
    QCOMPARE(parts(w).edScore1->text(), QStringLiteral("0"));
    QCOMPARE(parts(w).edScore2->text(), QStringLiteral("0"));
    QVERIFY(parts(w).edEval->text().isEmpty());
    QVERIFY(parts(w).stAction->text().isEmpty());
    QCOMPARE(parts(w).btStart->text(), QStringLiteral("Start"));
    QVERIFY(parts(w).laPlayer2->isVisible() && parts(w).edScore2->isVisible());
    // Before a round the window shows the back of the deck, which is picture 155.
    QCOMPARE(onShow(w), pictureFile(QStringLiteral("./cmagedeck/155.png")));
    QVERIFY(!parts(w).tiZelto->isEnabled());
    QCOMPARE(w.Game().iPlayers(), 2);
    QCOMPARE(w.Game().Settings().iInterval, 500);
    QCOMPARE(w.Game().Settings().rWrongCardFactor(), 2.0);
    QCOMPARE(w.Game().Settings().rBadSuitFactor(), -1.0);
    // The focus has to begin on the button, because the walk with the Tab key below counts from
    // there.
    QCOMPARE(QApplication::focusWidget(), parts(w).btStart);

    QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    // The menu bar is as high as its font needs (25 pixels in DejaVu Sans), the client area as designed.
    QCOMPARE(w.size(), QSize(660, parts(w).mMenu->sizeHint().height() + 214));
    QCOMPARE(w.centralWidget()->size(), QSize(660, 214));
    w.resize(800, 400); // a resizable border; the controls stay in place
    QCOMPARE(w.size(), QSize(800, 400));
    // The same rectangle as in the table of controlsSitWhereDesigned(): a larger window must not
    // move or stretch the button.
    QCOMPARE(parts(w).btStart->geometry(), QRect(558, 176, 94, 31));

    // TabFocus is a single bit of the policy, so masking it asks only whether Tab can reach the
    // control. A policy that still accepts a click would pass.
    QCOMPARE(parts(w).edEval->focusPolicy() & Qt::TabFocus, 0);
    QCOMPARE(parts(w).edScore1->focusPolicy() & Qt::TabFocus, 0);
    // Without an active window there may be no focus widget, and the key clicks below would have
    // no receiver.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // The walk leaves btStart, wraps round to edName1 and ends on btStart again. Five steps thus
    // cover the whole ring and prove that the read-only fields are not in it.
    for (QWidget *next : {static_cast<QWidget *>(parts(w).edName1), static_cast<QWidget *>(parts(w).edKey1),
                          static_cast<QWidget *>(parts(w).edName2), static_cast<QWidget *>(parts(w).edKey2),
                          static_cast<QWidget *>(parts(w).btStart)}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
}

// A rectangle of size 0 by 0 marks a control of which only the position is checked; the others are
// compared with their full geometry.
void TestWindow::controlsSitWhereDesigned_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("imCard") << "imCard" << QRect(78, 64, 71, 96);
    QTest::newRow("stAction") << "stAction" << QRect(10, 8, 206, 48);
    QTest::newRow("edName1") << "edName1" << QRect(336, 40, 100, 31);
    QTest::newRow("edKey1") << "edKey1" << QRect(336, 80, 100, 31);
    QTest::newRow("edScore1") << "edScore1" << QRect(336, 120, 100, 31);
    QTest::newRow("edName2") << "edName2" << QRect(552, 40, 100, 31);
    QTest::newRow("edKey2") << "edKey2" << QRect(552, 80, 100, 31);
    QTest::newRow("edScore2") << "edScore2" << QRect(552, 120, 100, 31);
    QTest::newRow("edEval") << "edEval" << QRect(10, 176, 426, 31);
    QTest::newRow("btStart") << "btStart" << QRect(558, 176, 94, 31);
    // Labels size themselves to their caption: only the top-left corner is designed.
    QTest::newRow("Label1") << "Label1" << QRect(248, 8, 0, 0);
    QTest::newRow("Label3") << "Label3" << QRect(248, 44, 0, 0);
    QTest::newRow("Label4") << "Label4" << QRect(248, 84, 0, 0);
    QTest::newRow("Label5") << "Label5" << QRect(248, 124, 0, 0);
    QTest::newRow("laPlayer2") << "laPlayer2" << QRect(464, 8, 0, 0);
    QTest::newRow("laName2") << "laName2" << QRect(464, 44, 0, 0);
    QTest::newRow("laKey2") << "laKey2" << QRect(464, 84, 0, 0);
    QTest::newRow("laScore2") << "laScore2" << QRect(464, 124, 0, 0);
}

void TestWindow::controlsSitWhereDesigned()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    TfZelto w;
    // The search goes by object name, so a renamed control fails here before its geometry is
    // looked at.
    const auto *control = w.findChild<QWidget *>(name);
    QVERIFY(control);
    // QRect(248, 8, 0, 0) is empty because it has no width or height, but its topLeft() is still
    // (248, 8).
    if (geometry.isEmpty())
        QCOMPARE(control->pos(), geometry.topLeft());
    else
        QCOMPARE(control->geometry(), geometry);
    // Pixel sizes, never point sizes: the same on any screen. The action and the result line may
    // take a smaller size in a face without a narrower cut (the font table checks them).
    const int height = name == QLatin1String("stAction") ? 15 : 17;
    // pixelSize() is -1 for a font set in points. The lower bound catches that here, and in the
    // other branch -1 simply differs from 17.
    if (name == QLatin1String("stAction") || name == QLatin1String("edEval"))
        QVERIFY(control->font().pixelSize() > 0 && control->font().pixelSize() <= height);
    else
        QCOMPARE(control->font().pixelSize(), height);
}

// Looks the parts up by object name, as someone outside the class would, and compares some of them
// with the window's own members to see that both lead to the same object.
void TestWindow::everyDesignedNameIsReachable()
{
    TfZelto w;
    QCOMPARE(w.objectName(), QStringLiteral("fZelto"));
    // The pacer is seen as a timer is: an object of its name with `active` and `interval`.
    QObject *pacer = w.findChild<QObject *>(QStringLiteral("tiZelto"));
    QVERIFY(pacer == parts(w).tiZelto);
    // property() returns an invalid QVariant for a name that does not exist, which is not equal to
    // QVariant(false). The line therefore proves that the property is there as well as its value.
    QCOMPARE(pacer->property("active"), QVariant(false));
    QCOMPARE(pacer->property("interval").toInt(), parts(w).tiZelto->interval());
    QVERIFY(w.findChild<QMenuBar *>(QStringLiteral("mMenu")) == w.menuBar());
    const QStringList actions = {"mGame",
                                 "mGameNew",
                                 "mGameStatistics",
                                 "mGameExit",
                                 "mSettings",
                                 "mSettingsPlayers",
                                 "mSettingsPlayers1",
                                 "mSettingsPlayers2",
                                 "mSettingsOpponent",
                                 "mSettingsOpponentPerson",
                                 "mSettingsOpponentBeginner",
                                 "mSettingsOpponentAverage",
                                 "mSettingsOpponentGood",
                                 "mSettingsOpponentExpert",
                                 "mSettingsWrongCard",
                                 "mSettingsWrongCardSimple",
                                 "mSettingsWrongCardDouble",
                                 "mSettingsBadSuit",
                                 "mSettingsBadSuitNormal",
                                 "mSettingsBadSuitHalfDebit",
                                 "mSettingsBadSuitHalfCredit",
                                 "MenuItem1",
                                 "mSettingsTime",
                                 "mSettingsTime25",
                                 "mSettingsTime50",
                                 "mSettingsTime100",
                                 "mSettingsTime200",
                                 "mHelp",
                                 "mHelpHelp",
                                 "mHelpAbout"};
    for (const QString &name : actions)
        QVERIFY2(w.findChild<QAction *>(name), qPrintable(name));
    // A submenu and the action that opens it share one name. findChild() tells them apart by type,
    // so both searches are needed.
    for (const char *name : {"mGame", "mSettings", "mSettingsPlayers", "mSettingsOpponent", "mSettingsWrongCard",
                             "mSettingsBadSuit", "mSettingsTime", "mHelp"})
        QVERIFY2(w.findChild<QMenu *>(QString::fromLatin1(name)), name);
    QVERIFY(parts(w).MenuItem1->isSeparator());
    QVERIFY(parts(w).Label1->font().bold() && parts(w).Label1->font().underline());
    QVERIFY(parts(w).laPlayer2->font().bold() && parts(w).laPlayer2->font().underline());
    // alignment() also holds the vertical flags, so they are masked out before the comparison.
    QCOMPARE(parts(w).edKey1->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QCOMPARE(parts(w).edScore2->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QVERIFY(parts(w).edScore1->isReadOnly() && parts(w).edScore2->isReadOnly() && parts(w).edEval->isReadOnly());
}

// Goes through every action of the window instead of just the expected ones, so a second mark in a
// group fails as surely as a missing one. Actions that cannot be checked report false and belong
// to the unmarked rest.
void TestWindow::menuCarriesTheDesignedCheckMarks()
{
    TfZelto w;
    const QList<QAction *> checked = {parts(w).mSettingsPlayers2,        parts(w).mSettingsOpponentPerson,
                                      parts(w).mSettingsWrongCardDouble, parts(w).mSettingsBadSuitNormal,
                                      parts(w).mSettingsTime50,          parts(w).mSettingsDeckClassic,
                                      parts(w).mSettingsCardSizeNormal};
    for (QAction *item : w.findChildren<QAction *>())
        QCOMPARE(item->isChecked(), checked.contains(item));
    QCOMPARE(parts(w).mSettingsTime25->text(), QStringLiteral("0.25 swc"));
    QCOMPARE(parts(w).mSettingsTime100->text(), QStringLiteral("1.00 secs"));
}

void TestWindow::windowGivenSettingsShowsThemAndPlaysByThem()
{
    using namespace game;
    // All four values differ from those of a window made without settings (2 players, Double,
    // Normal, 500 ms), so a setting that was ignored cannot pass unnoticed. The fields that are
    // not named keep their defaults.
    const TSettings settings{
        .iPlayers = 1, .wrongCard = TWrongCard::Simple, .badSuit = TBadSuit::HalfCredit, .iInterval = 2000};
    TfZelto w(settings);
    const QList<QAction *> checked = {parts(w).mSettingsPlayers1,        parts(w).mSettingsOpponentPerson,
                                      parts(w).mSettingsWrongCardSimple, parts(w).mSettingsBadSuitHalfCredit,
                                      parts(w).mSettingsTime200,         parts(w).mSettingsDeckClassic,
                                      parts(w).mSettingsCardSizeNormal};
    // The message names the action, because the loop alone would not tell which of the many items
    // carries the wrong mark.
    for (QAction *item : w.findChildren<QAction *>())
        QVERIFY2(item->isChecked() == checked.contains(item), qPrintable(item->objectName()));
    QCOMPARE(w.Game().Settings(), settings);
    QCOMPARE(w.Game().iPlayers(), 1); // the first New took the number of players over
    QVERIFY(!parts(w).edName2->isVisible() && parts(w).edKey2->text().isEmpty());

    // A click moves the mark within its group only, and the settings with it.
    parts(w).mSettingsWrongCardDouble->trigger();
    QVERIFY(parts(w).mSettingsWrongCardDouble->isChecked() && !parts(w).mSettingsWrongCardSimple->isChecked());
    QVERIFY(parts(w).mSettingsBadSuitHalfCredit->isChecked());
    QCOMPARE(w.Game().Settings().wrongCard, TWrongCard::Double);
    // The bad-suit rule is read again after the click on the wrong-card rule, to show that
    // changing one group does not put the others back to their defaults.
    QCOMPARE(w.Game().Settings().badSuit, TBadSuit::HalfCredit);
}

// Follows one round from Start over the target to the cards, with the interval the timer must have
// in each phase: 1 ms until the target appears, 1000 ms while it is shown, then the pace from the
// settings.
void TestWindow::roundShowsTargetThenTheDeckOnTheTimer()
{
    TfZelto w;
    // A fixed seed gives the same deck on each run, so a failure can be repeated.
    RandSeed(21);
    parts(w).btStart->click();
    QCOMPARE(parts(w).btStart->text(), QStringLiteral("Pause"));
    QVERIFY(parts(w).tiZelto->isEnabled());
    QCOMPARE(parts(w).tiZelto->interval(), 1);

    tick(w);
    QCOMPARE(parts(w).stAction->text(), QStringLiteral("Stop the display\r\nfor the following card"));
    QCOMPARE(onShow(w), face(w.Game().cTarget()));
    QCOMPARE(parts(w).tiZelto->interval(), 1000);

    // The deck is counted from 1 here: the first tick after the target shows aDeck()[1], and the
    // third shows aDeck()[3].
    for (int pos = 1; pos <= 3; ++pos) {
        tick(w);
        QCOMPARE(onShow(w), face(w.Game().aDeck()[pos]));
    }
    QCOMPARE(parts(w).stAction->text(),
             QStringLiteral("Use your player key to stop\r\nthe display if the card appears"));
    // 500 ms is the default pace, and it replaces the 1000 ms of the target once cards are being
    // shown.
    QCOMPARE(parts(w).tiZelto->interval(), 500);

    // The real timer drives the round by itself.
    QSignalSpy ticks(parts(w).tiZelto, &PacingClock::timeout);
    // wait() returns as soon as one tick has come; the 2000 ms are only the limit, four times the
    // pace.
    QVERIFY(ticks.wait(2000));
    // Three cards were stepped by hand and the timer showed the fourth, so the position now stands
    // at 5, one past the card on show.
    QCOMPARE(w.Game().iCardPos(), 5);
}

// A pause has to keep both the picture and the place in the deck: card 1 stays on show while
// paused, and the first tick after Resume brings card 2, neither repeating one nor skipping one.
void TestWindow::buttonPausesAndResumes()
{
    TfZelto w;
    parts(w).btStart->click();
    tick(w);
    tick(w);
    // The first tick showed the target and the second one card 1, so this is the picture of a card
    // in play.
    const QImage card = onShow(w);
    parts(w).btStart->click();
    QCOMPARE(parts(w).btStart->text(), QStringLiteral("Resume"));
    QVERIFY(!parts(w).tiZelto->isEnabled());
    QVERIFY(!w.Game().bRunning());
    QCOMPARE(onShow(w), card);
    parts(w).btStart->click();
    QCOMPARE(parts(w).btStart->text(), QStringLiteral("Pause"));
    QVERIFY(parts(w).tiZelto->isEnabled());
    tick(w);
    QCOMPARE(onShow(w), face(w.Game().aDeck()[2]));
}

// New has to clear what a round leaves behind, so the case first brings about a score, a result
// line and a running timer. Otherwise the checks afterwards would pass on a window that was never
// changed.
void TestWindow::newDuringARoundShowsTheBackAndResetsScores()
{
    TfZelto w;
    parts(w).btStart->click();
    tick(w);
    tick(w);
    press(w, QStringLiteral("y"));
    press(w, QStringLiteral("m")); // a scored press puts a result line up
    // The score starts at 0 and a wrong card costs 20 points under the default setting Double.
    QCOMPARE(parts(w).edScore1->text(), QStringLiteral("-20"));
    QVERIFY(!parts(w).edEval->text().isEmpty());
    // Kept for the comparison below: New clears the result line but leaves the instruction as it
    // stands.
    const QString action = parts(w).stAction->text();

    parts(w).mGameNew->trigger();
    QVERIFY(!parts(w).tiZelto->isEnabled());
    QCOMPARE(parts(w).btStart->text(), QStringLiteral("Start"));
    QCOMPARE(parts(w).edScore1->text(), QStringLiteral("0"));
    QCOMPARE(parts(w).edScore2->text(), QStringLiteral("0"));
    QVERIFY(parts(w).edEval->text().isEmpty());
    // An empty text is not enough, since the colour of the last verdict would remain on the field.
    // A default palette shows that the colour is gone too.
    QCOMPARE(parts(w).edEval->palette(), QPalette());
    QCOMPARE(parts(w).stAction->text(), action);
    QCOMPARE(onShow(w), pictureFile(QStringLiteral("./cmagedeck/155.png")));
}

void TestWindow::onePlayerGameHidesAndEmptiesTheSecondColumn()
{
    TfZelto w;
    // isVisible() is true only if the window itself is shown, so the checks for visible controls
    // depend on this call.
    w.show();
    // Choosing the number of players changes only the setting. The columns follow when New takes
    // it over, which is why each choice in this case is followed by New.
    parts(w).mSettingsPlayers1->trigger();
    QVERIFY(parts(w).laPlayer2->isVisible()); // until New
    parts(w).mGameNew->trigger();
    // isHidden() asks whether the control itself was hidden, and not whether a hidden parent keeps
    // it off the screen.
    for (QWidget *control : {static_cast<QWidget *>(parts(w).laPlayer2), static_cast<QWidget *>(parts(w).laName2),
                             static_cast<QWidget *>(parts(w).edName2), static_cast<QWidget *>(parts(w).laKey2),
                             static_cast<QWidget *>(parts(w).edKey2), static_cast<QWidget *>(parts(w).laScore2),
                             static_cast<QWidget *>(parts(w).edScore2)})
        QVERIFY2(control->isHidden(), qPrintable(control->objectName()));
    QVERIFY(parts(w).edName2->text().isEmpty());
    QVERIFY(parts(w).edKey2->text().isEmpty());
    // The score is hidden as well, but it is reset to "0" and not emptied like the name and the
    // key.
    QCOMPARE(parts(w).edScore2->text(), QStringLiteral("0"));

    // Going back to two players shows the column again but does not bring back "Player 2" and "m":
    // the fields stay empty for the players to fill in.
    parts(w).mSettingsPlayers2->trigger();
    parts(w).mGameNew->trigger();
    QVERIFY(parts(w).edName2->isVisible() && parts(w).edKey2->isVisible() && parts(w).edScore2->isVisible());
    QVERIFY(parts(w).edName2->text().isEmpty());
    QVERIFY(parts(w).edKey2->text().isEmpty());
}

// The round is under way and its timer is running when Exit is chosen, so the window has to close
// without being paused or reset first.
void TestWindow::exitClosesTheWindowDuringARound()
{
    TfZelto w;
    w.show();
    parts(w).btStart->click();
    tick(w);
    parts(w).mGameExit->trigger();
    QVERIFY(!w.isVisible());
}

// A picture that cannot be loaded must stop the round with a single message and leave the game
// able to go on. The file is taken away just before its card is due and put back before Resume.
void TestWindow::missingFacePausesOnceAndResumeRecovers()
{
    // The folder and the recorder of messages are made before the window, so they are in place for
    // everything it loads and reports, and they outlive it.
    ScratchFolder folder;
    RecordedMessages boxes;
    TfZelto w;
    parts(w).btStart->click();
    tick(w);
    // After one tick the target is on show and aDeck()[1] is the next card to be drawn, so
    // removing its file makes precisely the next tick fail.
    const int missing = CardPictureNumber(w.Game().aDeck()[1]);
    folder.remove(missing);
    const QImage target = onShow(w);

    tick(w);
    QCOMPARE(boxes.shown.size(), std::size_t(1));
    QCOMPARE(boxes.shown[0].kind, MessageKind::Error);
    // The path in the message is relative, so the message must also name the current folder for a
    // reader to know where the file was looked for.
    QVERIFY2(boxes.shown[0].text.contains(QStringLiteral("./cmagedeck/%1.png").arg(missing)),
             qPrintable(boxes.shown[0].text));
    QVERIFY2(boxes.shown[0].text.contains(QDir::currentPath()), qPrintable(boxes.shown[0].text));
    QCOMPARE(parts(w).btStart->text(), QStringLiteral("Resume"));
    QVERIFY(!parts(w).tiZelto->isEnabled());
    // The failed draw leaves the last good picture in place; here that is still the target.
    QCOMPARE(onShow(w), target);

    folder.restore(missing);
    parts(w).btStart->click();
    tick(w);
    QCOMPARE(boxes.shown.size(), std::size_t(1));
    // Card 1 appears, not card 2: the failed tick must not have used up a place in the deck. The
    // count of messages above stays at 1, as the retry succeeds.
    QCOMPARE(onShow(w), face(w.Game().aDeck()[1]));
    QCOMPARE(parts(w).btStart->text(), QStringLiteral("Pause"));
}

// Here the picture is missing while the window is still being made. It has to report that once,
// show the back built into the program and otherwise start as usual, with 2 players and scores of
// 0.
void TestWindow::missingBackAtStartUpKeepsTheDesignedBack()
{
    ScratchFolder folder(false);
    RecordedMessages boxes;
    TfZelto w;
    QCOMPARE(boxes.shown.size(), std::size_t(1));
    QVERIFY(boxes.shown[0].text.contains(QStringLiteral("./cmagedeck/155.png")));
    // Read directly with QImage to see the format it is stored in. The comparison with the window
    // goes through pictureFile() instead, the same way as for the other pictures.
    const QImage designed(QString::fromLatin1(TfZelto::DesignedBack));
    QCOMPARE(designed.format(), QImage::Format_Indexed8); // a palette picture, carried in the program
    QCOMPARE(designed.size(), QSize(71, 96));
    QCOMPARE(onShow(w), pictureFile(QString::fromLatin1(TfZelto::DesignedBack)));
    QCOMPARE(parts(w).btStart->text(), QStringLiteral("Start"));
    QCOMPARE(parts(w).edScore1->text(), QStringLiteral("0"));
    QCOMPARE(w.Game().iPlayers(), 2);

    // The rest of the game is whole: New later reports once more, and nothing else changes.
    parts(w).btStart->click();
    press(w, QStringLiteral("y")); // judged before any card is on show
    QCOMPARE(parts(w).edScore1->text(), QStringLiteral("-20"));
    // New puts the back on show and therefore tries the missing file again, which brings the count
    // of messages to 2. The score must still be reset in spite of the failure.
    parts(w).mGameNew->trigger();
    QCOMPARE(boxes.shown.size(), std::size_t(2));
    QCOMPARE(parts(w).edScore1->text(), QStringLiteral("0"));
}

// The result line and the scores keep their frames drawn, in the style of the desktop as it is now.
void TestWindow::resultLineAndScoresFollowTheDesktopsStyle()
{
    const QString before = QApplication::style()->name();
    TfZelto w;
    // Returns the name of the style beneath the proxy that draws the frames. If a field has no
    // proxy, the cast gives null and the empty name matches neither of the styles tried.
    const auto baseOf = [](const QLineEdit *edit) {
        const auto *kept = qobject_cast<const QProxyStyle *>(edit->style());
        return kept ? kept->baseStyle()->name() : QString();
    };
    // Switches to "windows" first and then to the style found at the start, so both directions are
    // tried and the application ends with the style it had.
    for (const QString &style : {QStringLiteral("windows"), before}) {
        // setStyle() takes ownership of the new style and deletes the previous one, so a field
        // must not hold on to the old base. The base is looked up afresh after each switch.
        QApplication::setStyle(QStyleFactory::create(style));
        for (const QLineEdit *edit : {parts(w).edEval, parts(w).edScore1, parts(w).edScore2})
            QCOMPARE(baseOf(edit), style);
        // An ordinary field has no proxy of its own and uses the application's style object
        // directly.
        QCOMPARE(parts(w).edName1->style(), QApplication::style());
    }
}

ZELTO_WINDOW_TEST_MAIN(TestWindow)
#include "tst_window.moc"
