// SPDX-License-Identifier: GPL-3.0-or-later
// The window in the player's language: German and French texts in the menu, the button's states, the
// instruction, the result line, the boxes and a picture's failure, with Qt's own texts of the boxes;
// and in English the game's own texts, byte for byte.
#include "onecharedit.h"
#include "statisticsfit.h"
#include "tfhowtoplay.h"
#include "translations.h"
#include "windowfixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

using namespace game;
using namespace toolkit;
using namespace timing;

class TestLanguages : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void windowSpeaksTheLanguage_data();
    void windowSpeaksTheLanguage();
    void pictureFailureIsReportedInTheLanguage();
    void englishResultLineIsTheGamesOwn_data();
    void englishResultLineIsTheGamesOwn();
    void statisticsColumnsShowTheirTexts_data();
    void statisticsColumnsShowTheirTexts();
    void englishBeforeAnotherLanguageStaysEnglish();
    void howToPlayWritesTimesInTheLanguage_data();
    void howToPlayWritesTimesInTheLanguage();
};

// Qt Test calls this after each test function and each data row, failed ones included, so no row
// inherits the language of the one before it.
void TestLanguages::cleanup()
{
    UseLanguage(QLocale(QLocale::English));
}

void TestLanguages::windowSpeaksTheLanguage_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("texts"); // menu, time item, key label, running, paused, box caption
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("wrongCard");
    QTest::addColumn<QString>("qtCancel");
    // The no-break space looks like a plain one in source text, yet QCOMPARE tells them apart, so
    // it is spelled out by name.
    const QString nb(QChar(0x00A0));
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany)
                            << QStringList{"Einstellungen", "0,25 s", "Taste", "Pause", "Weiter", "Über „Zelto“"}
                            << "Stoppe mit deiner Taste,\r\nsobald die Karte erscheint"
                            << "Spieler 1: Falsche Karte - Punkte = -20"
                            << "Abbrechen";
    QTest::newRow("French, as in Switzerland")
        << QLocale(QLocale::French, QLocale::Switzerland)
        << QStringList{"Réglages", "0,25" + nb + "s", "Touche",
                       "Pause",    "Reprise",         "À propos de «" + nb + "Zelto" + nb + "»"}
        << "Arrêtez avec votre touche\r\nquand la carte apparaît"
        << "Joueur 1" + nb + ": Mauvaise carte - Score = -20" << "Annuler";
    // No translation into Spanish: English throughout, Qt's texts too.
    QTest::newRow("Spanish") << QLocale(QLocale::Spanish, QLocale::Spain)
                             << QStringList{"Settings", "0.25 swc", "Stop key", "Pause", "Resume", "About \"Zelto\""}
                             << "Use your player key to stop\r\nthe display if the card appears"
                             << "Player 1: Wrong card - Score = -20"
                             << "Cancel";
}

void TestLanguages::windowSpeaksTheLanguage()
{
    QFETCH(QLocale, locale);
    QFETCH(QStringList, texts);
    QFETCH(QString, action);
    QFETCH(QString, wrongCard);
    QFETCH(QString, qtCancel);
    UseLanguage(locale);
    // Recording starts before the window exists, so the count of one further down also proves that
    // the round itself raised no box.
    RecordedMessages boxes;
    TfZelto w;
    QCOMPARE(parts(w).mSettings->title(), texts[0]);
    QCOMPARE(parts(w).mSettingsTime25->text(), texts[1]);
    QCOMPARE(parts(w).Label4->text(), texts[2]);

    // The button's caption is the round's state, worded when shown.
    startRound(w);
    QCOMPARE(parts(w).btStart->text(), texts[3]);
    QCOMPARE(parts(w).stAction->text(), action);
    // Neither this card nor the next is the target, so both presses of player 1's key leave the
    // round running, and the click after them pauses it instead of starting a new one.
    tickUntil(w, OnShow::OtherRank);
    press(w, QStringLiteral("y"));
    QCOMPARE(parts(w).edEval->text(), wrongCard);
    // The widest line with the designed names shows whole.
    tickUntil(w, OnShow::SameRank);
    press(w, QStringLiteral("y"));
    QCOMPARE(parts(w).edEval->text(), wholeResultLine(w));
    parts(w).btStart->click();
    QCOMPARE(parts(w).btStart->text(), texts[4]);
    parts(w).btStart->click();
    QCOMPARE(parts(w).btStart->text(), texts[3]);

    parts(w).mHelpAbout->trigger();
    QCOMPARE(boxes.shown.size(), std::size_t(1));
    QCOMPARE(boxes.shown[0].caption, texts[5]);

    // Qt's own texts of the boxes come from Qt's translations (package qt6-translations-l10n).
    QMessageBox box(QMessageBox::Information, QString(), QString(), QMessageBox::Ok | QMessageBox::Cancel);
    // The box is never shown: its standard button already has its text once it is constructed.
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), qtCancel);
}

// Removes the picture of the coming card and lets one tick run into the gap. Austria stands in for
// a German locale other than the one in the data rows.
void TestLanguages::pictureFailureIsReportedInTheLanguage()
{
    UseLanguage(QLocale(QLocale::German, QLocale::Austria));
    ScratchFolder folder;
    RecordedMessages boxes;
    TfZelto w;
    startRound(w);
    // The card at iCardPos is the one the next tick shows, so its number has to be read, and its
    // file removed, before that tick.
    const int next = CardPictureNumber(w.Game().aDeck()[w.Game().iCardPos()]);
    folder.remove(next);
    tick(w);
    QCOMPARE(boxes.shown.size(), std::size_t(1));
    QCOMPARE(boxes.shown[0].caption, QStringLiteral("Karten-Reaktionsspiel"));
    // Each arg call fills the lowest marker left, so the number goes into %1 and the folder into
    // %2. The folder comes last because a marker inside its name would otherwise be filled too.
    QCOMPARE(boxes.shown[0].text, QStringLiteral("Das Bild „./cmagedeck/%1.png“ lässt sich aus dem Arbeitsverzeichnis "
                                                 "„%2“ nicht laden: Datei nicht gefunden.")
                                      .arg(next)
                                      .arg(QDir::currentPath()));
    // This is the caption of a paused round: the failure halts the round but does not end it.
    QCOMPARE(parts(w).btStart->text(), QStringLiteral("Weiter"));
}

void TestLanguages::englishResultLineIsTheGamesOwn_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("designed name") << QStringLiteral("Player 1");
    // A name that looks like a format string must come out unchanged. Were it inserted before the
    // other values, its own %1 would be replaced by one of them.
    QTest::newRow("name with place markers") << QStringLiteral("%1 %2: - Score = %3");
    QTest::newRow("non-ASCII name") << QStringLiteral("Zoë 😀");
    QTest::newRow("empty name") << QString();
}

void TestLanguages::englishResultLineIsTheGamesOwn()
{
    QFETCH(QString, name);
    TfZelto w;
    parts(w).edName1->setText(name);
    startRound(w);
    QCOMPARE(parts(w).stAction->text(), QString::fromLatin1(TGame::SequenceAction));
    // The target comes last because the correct press ends the round, after which no further card
    // could be reached.
    for (const OnShow card : {OnShow::SameRank, OnShow::OtherRank, OnShow::Target}) {
        tickUntil(w, card);
        press(w, QStringLiteral("y"));
        QCOMPARE(wholeResultLine(w), QString::fromStdString(w.Game().View().sEval));
    }
    // The line gives the points of this stop, not the running total: it reads +10 although wrong
    // cards were stopped before it.
    QCOMPARE(wholeResultLine(w), name + QStringLiteral(": Correct card - Score = +10"));
    QCOMPARE(parts(w).btStart->text(), QStringLiteral("Start"));
}

// Every column and header of the statistics window's tables shows its whole text in the language
// (French "Temps de réaction", German "Richtige Karte, falsche Farbe", ...).
void TestLanguages::statisticsColumnsShowTheirTexts_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("English") << QLocale(QLocale::English);
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany);
    QTest::newRow("French") << QLocale(QLocale::French, QLocale::France);
}

void TestLanguages::statisticsColumnsShowTheirTexts()
{
    QFETCH(QLocale, locale);
    UseLanguage(locale);
    TfZelto w;
    parts(w).mGameStatistics->trigger();
    TfStatistics *s = parts(w).fStatistics(w);
    stopOnEveryCard(w);
    // Without this check an empty table would pass, having no text to cut.
    QVERIFY(s->tbStops->model()->rowCount() >= 52);
    const QStringList cut = cutTexts(*s);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
}

// A search that skipped English for want of a translation would go on to German and show
// "Einstellungen" here.
void TestLanguages::englishBeforeAnotherLanguageStaysEnglish()
{
    // ctest runs this once more with LANGUAGE=en:de: the English catalogue ends the search there.
    if (!QLocale::system().uiLanguages().contains(QStringLiteral("de")))
        QSKIP("the system's languages name no German after English (LANGUAGE=en:de)");
    QCOMPARE(QLocale::system().uiLanguages().first(), QStringLiteral("en"));
    UseLanguage(QLocale::system());
    TfZelto w;
    QCOMPARE(parts(w).mSettings->title(), QStringLiteral("Settings"));
    QCOMPARE(parts(w).btStart->text(), QStringLiteral("Start"));
}

// The pace of "How to play" has the language's decimal mark whatever the system's number format, and
// its unit stays with the number.
void TestLanguages::howToPlayWritesTimesInTheLanguage_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("pace");
    QTest::addColumn<QString>("target");
    const QString nb(QChar(0x00A0));
    QTest::newRow("English") << QLocale(QLocale::English) << "0.25" + nb + "s" << "0.5" + nb + "s";
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "0,25" + nb + "s" << "0,5" + nb + "s";
    QTest::newRow("French") << QLocale(QLocale::French, QLocale::France) << "0,25" + nb + "s" << "0,5" + nb + "s";
}

void TestLanguages::howToPlayWritesTimesInTheLanguage()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, pace);
    QFETCH(QString, target);
    UseLanguage(locale);
    const QLocale before;
    QLocale::setDefault(QLocale::c()); // a system whose numbers are written in another language
    THowToPlay facts;
    facts.settings.iInterval = 250;
    const QString text = HowToPlayText(facts);
    QLocale::setDefault(before);
    for (const QString &time : {pace, target})
        QVERIFY2(text.contains(time), qPrintable(time + QLatin1Char('\n') + text));
}

ZELTO_WINDOW_TEST_MAIN(TestLanguages)
#include "tst_languages.moc"
