// SPDX-License-Identifier: GPL-3.0-or-later
// The keys of a desktop game: Ctrl+N, Ctrl+Q, Ctrl+H, Pause and F1 each do their menu's or the
// button's work from wherever the keyboard is in the window; none is a character, so every
// character a player can choose as a stop key still reaches the game; F1 shows "How to play" with
// the points of the settings now chosen.
#include "tfhowtoplay.h"
#include "tfzelto.h"
#include "windowfixture.h"

#include <QSignalSpy>
#include <QTextBrowser>
#include <memory>
#include <utility>
#include <vector>

namespace {
enum class Effect { NewGame, Exit, Statistics, HideStatistics, Pause, Resume, NothingBeforeStart, HowToPlay };

QWidget *focusOn(const TfZelto &w, const QString &name)
{
    QWidget *control = w.findChild<QWidget *>(name);
    control->setFocus();
    return control;
}

// The text a key sends, as a keyboard gives it with these modifiers (none for a key that types nothing).
QString typedText(int key, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & Qt::ControlModifier && key >= Qt::Key_A && key <= Qt::Key_Z)
        return QString(QChar(key - Qt::Key_A + 1));
    return {};
}
} // namespace

class TestShortcuts : public QObject {
    Q_OBJECT

private slots:
    void eachKeyDoesItsWork_data();
    void eachKeyDoesItsWork();
    void everyStopKeyCharacterReachesTheGame_data();
    void everyStopKeyCharacterReachesTheGame();
    void howToPlayShowsThePointsNowChosen();
};

void TestShortcuts::eachKeyDoesItsWork_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<Effect>("effect");
    const int ctrl = int(Qt::ControlModifier), none = int(Qt::NoModifier);
    for (const char *focus : {"btStart", "edName1", "edKey2"}) {
        QTest::addRow("Ctrl+N, focus on %s", focus) << int(Qt::Key_N) << ctrl << focus << Effect::NewGame;
        QTest::addRow("Ctrl+Q, focus on %s", focus) << int(Qt::Key_Q) << ctrl << focus << Effect::Exit;
        QTest::addRow("Ctrl+H, focus on %s", focus) << int(Qt::Key_H) << ctrl << focus << Effect::Statistics;
        QTest::addRow("Esc hides the statistics, focus on %s", focus)
            << int(Qt::Key_Escape) << none << focus << Effect::HideStatistics;
        QTest::addRow("Pause pauses, focus on %s", focus) << int(Qt::Key_Pause) << none << focus << Effect::Pause;
        QTest::addRow("Pause resumes, focus on %s", focus) << int(Qt::Key_Pause) << none << focus << Effect::Resume;
        QTest::addRow("F1, focus on %s", focus) << int(Qt::Key_F1) << none << focus << Effect::HowToPlay;
    }
    QTest::newRow("Pause before Start") << int(Qt::Key_Pause) << none << "btStart" << Effect::NothingBeforeStart;
}

void TestShortcuts::eachKeyDoesItsWork()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, focus);
    QFETCH(Effect, effect);
    RecordedMessages boxes;
    TfZelto w;
    showActive(w);
    if (effect != Effect::NothingBeforeStart) {
        startRound(w);
        press(w, QStringLiteral("y")); // a debit to take back
        QCOMPARE(parts(w).edScore1->text(), QStringLiteral("-20"));
    }
    if (effect == Effect::Resume)
        parts(w).btStart->click();
    if (effect == Effect::HideStatistics)
        parts(w).mGameStatistics->trigger();
    QWidget *focused = focusOn(w, focus);
    const QString typed = typedText(key, Qt::KeyboardModifiers(modifiers));
    QTest::sendKeyEvent(QTest::Click, focused, Qt::Key(key), typed, Qt::KeyboardModifiers(modifiers));

    switch (effect) {
    case Effect::NewGame:
        QCOMPARE(parts(w).edScore1->text(), QStringLiteral("0"));
        QCOMPARE(parts(w).btStart->text(), QStringLiteral("Start"));
        QCOMPARE(w.Game().Log().Size(), std::size_t(0));
        break;
    case Effect::Exit:
        QVERIFY(!w.isVisible());
        break;
    case Effect::Statistics:
        QVERIFY(parts(w).fStatistics(w) && parts(w).fStatistics(w)->isVisible());
        break;
    case Effect::HideStatistics:
        QVERIFY(parts(w).fStatistics(w) && !parts(w).fStatistics(w)->isVisible());
        QCOMPARE(parts(w).btStart->text(), QStringLiteral("Pause")); // the round goes on
        break;
    case Effect::Pause:
        QCOMPARE(parts(w).btStart->text(), QStringLiteral("Resume"));
        QVERIFY(!parts(w).tiZelto->isActive());
        break;
    case Effect::Resume:
        QCOMPARE(parts(w).btStart->text(), QStringLiteral("Pause"));
        QVERIFY(parts(w).tiZelto->isActive());
        break;
    case Effect::NothingBeforeStart:
        QCOMPARE(parts(w).btStart->text(), QStringLiteral("Start"));
        QCOMPARE(w.Game().Round(), game::TGame::TRound::Idle);
        break;
    case Effect::HowToPlay:
        QVERIFY(WindowParts::fHowToPlay() && WindowParts::fHowToPlay()->isVisible());
        QCOMPARE(parts(w).btStart->text(), QStringLiteral("Resume")); // the round waits meanwhile
        break;
    }
    // A shortcut typed into a field leaves nothing there, and the score stays unless New.
    if (const auto *edit = qobject_cast<QLineEdit *>(focused); edit && effect != Effect::NewGame)
        QCOMPARE(edit->text(), focus == QLatin1String("edName1") ? QStringLiteral("Player 1") : QStringLiteral("m"));
    if (effect != Effect::NewGame && effect != Effect::NothingBeforeStart)
        QCOMPARE(parts(w).edScore1->text(), QStringLiteral("-20"));
    QVERIFY(boxes.shown.empty());
}

// Every printable character of a few scripts as player 1's stop key: typed, it is judged, and no
// shortcut of the window takes it.
void TestShortcuts::everyStopKeyCharacterReachesTheGame_data()
{
    QTest::addColumn<QString>("focus");
    QTest::newRow("focus on the button") << "btStart";
    QTest::newRow("focus on the score") << "edScore1";
}

void TestShortcuts::everyStopKeyCharacterReachesTheGame()
{
    QFETCH(QString, focus);
    RecordedMessages boxes;
    TfZelto w;
    showActive(w);
    std::vector<std::pair<QAction *, std::unique_ptr<QSignalSpy>>> triggered;
    for (QAction *action : w.findChildren<QAction *>())
        if (!action->menu())
            triggered.emplace_back(action, std::make_unique<QSignalSpy>(action, &QAction::triggered));
    parts(w).edKey2->clear();
    startRound(w); // on a card of the sequence, never the target: every stop is judged, none ends the round
    QString characters;
    for (char16_t c = 0x21; c < 0x7f; ++c)
        characters += QChar(c);
    characters += QStringLiteral("äöüßéèçñ€£§°µ¿¡яжщΩπ");
    QWidget *focused = focusOn(w, focus);
    std::size_t stops = 0;
    for (const QChar c : characters) {
        parts(w).edKey1->setText(QString(c));
        focused->setFocus();
        const int code = c.unicode() < 0x80 ? QChar(c).toUpper().unicode() : int(Qt::Key_unknown);
        QTest::sendKeyEvent(QTest::Click, focused, Qt::Key(code), QString(c), Qt::NoModifier);
        QVERIFY2(w.Game().Log().Size() == ++stops, qPrintable(QStringLiteral("\"%1\" was not judged").arg(c)));
    }
    for (const auto &[action, spy] : triggered)
        QVERIFY2(spy->isEmpty(), qPrintable(action->objectName()));
    QVERIFY(boxes.shown.empty());
}

void TestShortcuts::howToPlayShowsThePointsNowChosen()
{
    RecordedMessages boxes;
    TfZelto w;
    showActive(w);
    parts(w).mSettingsWrongCardSimple->trigger();
    parts(w).mSettingsBadSuitHalfCredit->trigger();
    parts(w).mSettingsTime25->trigger();
    parts(w).edName1->setText(QStringLiteral("Ann"));
    QTest::keyClick(parts(w).btStart, Qt::Key_F1);
    TfHowToPlay *help = WindowParts::fHowToPlay();
    QVERIFY(help && help->isVisible());
    // A window of its own that the player closes: no dialog of the game (a desktop would centre it
    // over the cards) and nothing modal.
    QVERIFY(!help->parentWidget() && !help->isModal() && !QApplication::activeModalWidget());
    QCOMPARE(help->windowTitle(), QStringLiteral("How to play"));
    const auto text = [help] { return help->tbHowToPlay->toPlainText(); };
    for (const char *expected :
         {"With wrong card scoring \"Simple\" and bad suit scoring \"Half credit\"", "The target card +10, round over",
          "A card of its rank, another suit +5", "Any other card -10", "A card every 0.25 s", "Ann \"y\"",
          "Player 2 \"m\"", "Game > New Ctrl+N", "Game > Exit Ctrl+Q", "Game > Statistics Ctrl+H",
          "Pause or resume the round Pause", "Help > How to play F1", "None of them is a character"})
        QVERIFY2(text().simplified().contains(QLatin1String(expected)),
                 qPrintable(QLatin1String(expected) + "\n" + text()));

    // It follows the settings and the keys while open.
    parts(w).mSettingsWrongCardDouble->trigger();
    parts(w).mSettingsBadSuitHalfDebit->trigger();
    parts(w).edKey1->setText(QStringLiteral("q"));
    w.findChild<QAction *>(QStringLiteral("mSettingsOpponentExpert"))->trigger();
    for (const char *expected :
         {"A card of its rank, another suit -10", "Any other card -20", "Ann \"q\"", "Player 2 \"m\"",
          "Player 2 becomes the computer at the next new game: Computer (expert)."})
        QVERIFY2(text().simplified().contains(QLatin1String(expected)),
                 qPrintable(QLatin1String(expected) + "\n" + text()));
    // The computer takes its seat at New, and only then plays; back to a person, it stays until the next New.
    parts(w).mGameNew->trigger();
    for (const char *expected :
         {"Computer (expert) the computer presses", "Player 2 is now the computer: Computer (expert)."})
        QVERIFY2(text().simplified().contains(QLatin1String(expected)),
                 qPrintable(QLatin1String(expected) + "\n" + text()));
    w.findChild<QAction *>(QStringLiteral("mSettingsOpponentPerson"))->trigger();
    QVERIFY2(text().simplified().contains(QLatin1String("Player 2 stays the computer until the next new game.")),
             qPrintable(text()));
    parts(w).mGameNew->trigger();
    QVERIFY2(text().simplified().contains(QLatin1String("choose its level in Settings > Opponent")),
             qPrintable(text()));

    // Esc closes it; F1 opens it again.
    QTest::keyClick(help->tbHowToPlay, Qt::Key_Escape);
    QVERIFY(!help->isVisible());
    showActive(w);
    QTest::keyClick(parts(w).btStart, Qt::Key_F1);
    QCOMPARE(WindowParts::fHowToPlay(), help);
    QVERIFY(help->isVisible());
    QVERIFY(boxes.shown.empty());
}

ZELTO_WINDOW_TEST_MAIN(TestShortcuts)
#include "tst_shortcuts.moc"
