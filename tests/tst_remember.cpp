// SPDX-License-Identifier: GPL-3.0-or-later
// Remembering settings and results, only when asked: nothing written while it is off; on, the
// settings and the stops survive a restart; off again, what was kept is deleted or kept as the
// player answers; a results file the program cannot use is moved aside only on the player's word.
#include "fakeclock.h"
#include "reactionchart.h"
#include "recordspaths.h"
#include "remembered.h"
#include "resultsfile.h"
#include "tfstatistics.h"
#include "tfzelto.h"
#include "windowfixture.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <optional>

namespace {
constexpr std::int64_t Ms = 1'000'000;

struct Question {
    QString text;
    QString first;
    QString second;
    bool firstIsDefault;
};

// Answers every question with the given answer and records it.
class Answers {
public:
    explicit Answers(bool first)
    {
        previous =
            toolkit::SetQuestionPresenter([this, first](QWidget *, const QString &, const QString &text,
                                                        const QString &one, const QString &two, bool oneIsDefault) {
                asked.push_back({text, one, two, oneIsDefault});
                return first;
            });
    }
    ~Answers() { toolkit::SetQuestionPresenter(std::move(previous)); }
    std::vector<Question> asked;

private:
    toolkit::QuestionPresenter previous;
};

QStringList FilesUnder(const QString &folder)
{
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        found.append(it.next());
    return found;
}

// A correct card stopped `ms` after its onset by player 1.
void StopOnTarget(TfZelto &w, double ms)
{
    if (w.Game().Round() == game::TGame::TRound::Idle)
        startRound(w, 11 + std::uint32_t(w.Game().Rounds()));
    tickUntil(w, OnShow::Target);
    fakeNow += std::llround(ms * 1e6);
    press(w, parts(w).edKey1->text());
}

QString Cell(QTableWidget *table, int row, int column)
{
    const QTableWidgetItem *item = table->item(row, column);
    return item ? item->text() : QString();
}
} // namespace

class TestRemember : public QObject {
    Q_OBJECT

private slots:
    // One clock for the whole run: the time goes on from test to test.
    void initTestCase() { clock.emplace(); }
    void cleanupTestCase() { clock.reset(); }
    void init()
    {
        home = std::make_unique<QTemporaryDir>();
        config = home->filePath(QStringLiteral("config"));
        data = home->filePath(QStringLiteral("data"));
        QVERIFY(QDir().mkpath(config) && QDir().mkpath(data));
        qputenv("XDG_CONFIG_HOME", config.toLocal8Bit());
        qputenv("XDG_DATA_HOME", data.toLocal8Bit());
        QCOMPARE(records::ResultsPath(), data + QStringLiteral("/zelto/results.sqlite"));
    }

    // Off, as at every first start: a whole game, the statistics and a New write nothing at all.
    void offByDefaultWritesNothing()
    {
        RecordedMessages messages;
        {
            const TRemembered remembered = LoadRemembered();
            QVERIFY(!remembered.remember);
            TfZelto w(remembered);
            const QList<QAction *> items = parts(w).mSettings->actions();
            QVERIFY(items.size() >= 2);
            QCOMPARE(items.last()->objectName(), QStringLiteral("mSettingsRemember"));
            QCOMPARE(items.last()->text(), QStringLiteral("Remember settings and results"));
            QVERIFY(items.last()->isCheckable() && !items.last()->isChecked());
            QVERIFY(items.at(items.size() - 2)->isSeparator());
            StopOnTarget(w, 300);
            parts(w).mGameStatistics->trigger();
            QCOMPARE(parts(w).fStatistics(w)->tbHistory->rowCount(), 0);
            QVERIFY(!parts(w).fStatistics(w)->btSaveHistory->isEnabled());
            parts(w).mSettingsTime100->trigger();
            parts(w).edName1->setText(QStringLiteral("Ann"));
            parts(w).mGameNew->trigger();
        }
        QCOMPARE(FilesUnder(home->path()), QStringList({config, data}));
        QCOMPARE(messages.shown.size(), 0u);
    }

    // On: the settings, names and keys come back at the next start, and so do the stops, in the
    // history; a faster stop at the same pace is a personal best.
    void settingsAndStopsSurviveARestart()
    {
        RecordedMessages messages;
        {
            TfZelto w;
            parts(w).mSettingsRemember->trigger();
            QVERIFY(parts(w).mSettingsRemember->isChecked());
            parts(w).mSettingsWrongCardSimple->trigger();
            parts(w).mSettingsBadSuitHalfCredit->trigger();
            parts(w).mSettingsTime100->trigger();
            parts(w).mSettingsDeckLargePrint->trigger();
            parts(w).mSettingsCardSizeLarge->trigger();
            parts(w).edName1->setText(QStringLiteral("Ann"));
            parts(w).edKey2->setText(QStringLiteral("x"));
            parts(w).edKey1->setText(QStringLiteral("m"));
            parts(w).edKey2->setText(QStringLiteral("y")); // the keys swapped
            parts(w).edName2->setText(QStringLiteral("=Bob"));
            StopOnTarget(w, 300);
            StopOnTarget(w, 310);
        }
        const TRemembered remembered = LoadRemembered();
        QVERIFY(remembered.remember);
        QCOMPARE(remembered.settings.wrongCard, game::TWrongCard::Simple);
        QCOMPARE(remembered.settings.badSuit, game::TBadSuit::HalfCredit);
        QCOMPARE(remembered.settings.iInterval, 1000);
        QCOMPARE(remembered.settings.deck, game::TDeckStyle::LargePrint);
        QCOMPARE(remembered.settings.cardSize, game::TCardSize::Large);
        QCOMPARE(remembered.name1, QStringLiteral("Ann"));
        QCOMPARE(remembered.key1, QStringLiteral("m"));
        QCOMPARE(remembered.key2, QStringLiteral("y"));
        QCOMPARE(remembered.name2, QStringLiteral("=Bob"));

        TfZelto w(remembered);
        QVERIFY(parts(w).mSettingsRemember->isChecked());
        QVERIFY(parts(w).mSettingsWrongCardSimple->isChecked());
        QVERIFY(parts(w).mSettingsBadSuitHalfCredit->isChecked());
        QVERIFY(parts(w).mSettingsTime100->isChecked());
        QVERIFY(parts(w).mSettingsDeckLargePrint->isChecked() && parts(w).mSettingsCardSizeLarge->isChecked());
        QCOMPARE(parts(w).imCard->size(), QSize(142, 192));
        QCOMPARE(parts(w).edName1->text(), QStringLiteral("Ann"));
        QCOMPARE(parts(w).edKey1->text(), QStringLiteral("m"));
        QCOMPARE(parts(w).edKey2->text(), QStringLiteral("y"));

        showActive(w); // the keyboard stays with the game when the statistics open
        parts(w).mGameStatistics->trigger();
        QTableWidget *history = parts(w).fStatistics(w)->tbHistory;
        // Read only when its page comes on show.
        QTest::qWait(100);
        QCOMPARE(history->rowCount(), 0);
        parts(w).fStatistics(w)->tcPages->setCurrentIndex(1);
        QTRY_COMPARE(history->rowCount(), 1);
        const QStringList row = {Cell(history, 0, 0), Cell(history, 0, 1), Cell(history, 0, 2),
                                 Cell(history, 0, 3), Cell(history, 0, 4), Cell(history, 0, 5)};
        QCOMPARE(row, QStringList({"Ann", "1.00", "1", "2", "300.0", "305.0"}));
        QCOMPARE(parts(w).fStatistics(w)->chHistory->series().size(), 1u);
        QCOMPARE(parts(w).fStatistics(w)->chHistory->accessibleDescription(),
                 QStringLiteral("Ann: days played 1, the last day's median 305.0 ms."));

        StopOnTarget(w, 305);
        QVERIFY(!parts(w).edEval->toolTip().contains(QStringLiteral("personal best")));
        StopOnTarget(w, 289.3);
        QVERIFY2(parts(w).edEval->toolTip().endsWith(QStringLiteral("\nNew personal best: 289.3 ms")),
                 qPrintable(parts(w).edEval->toolTip()));
        QTRY_COMPARE(Cell(history, 0, 3), QStringLiteral("4"));
        QCOMPARE(Cell(history, 0, 4), QStringLiteral("289.3"));
    }

    // The computer as opponent is remembered too, and its name field is its own again.
    void opponentIsRemembered()
    {
        RecordedMessages messages;
        {
            TfZelto w;
            parts(w).mSettingsRemember->trigger();
            parts(w).mSettingsPlayers1->trigger();
            w.findChild<QAction *>(QStringLiteral("mSettingsOpponentGood"))->trigger();
        }
        const TRemembered remembered = LoadRemembered();
        QCOMPARE(remembered.settings.opponent, game::TOpponent::Good);
        QCOMPARE(remembered.settings.iPlayers, 2);
        TfZelto w(remembered);
        QVERIFY(w.findChild<QAction *>(QStringLiteral("mSettingsOpponentGood"))->isChecked());
        QCOMPARE(parts(w).edName2->text(), QStringLiteral("Computer (good)"));
        QVERIFY(parts(w).edName2->isReadOnly());
    }

    void uncheckingAsksWhatToDoWithTheKept_data()
    {
        QTest::addColumn<bool>("erase");
        QTest::newRow("Delete") << true;
        QTest::newRow("Keep") << false;
    }

    void uncheckingAsksWhatToDoWithTheKept()
    {
        QFETCH(bool, erase);
        RecordedMessages messages;
        {
            TfZelto w;
            parts(w).mSettingsRemember->trigger();
            parts(w).mSettingsTime25->trigger();
            StopOnTarget(w, 300);
            Answers answers(erase);
            parts(w).mSettingsRemember->trigger();
            QVERIFY(!parts(w).mSettingsRemember->isChecked());
            QCOMPARE(answers.asked.size(), 1u);
            QCOMPARE(answers.asked[0].first, QStringLiteral("Delete"));
            QCOMPARE(answers.asked[0].second, QStringLiteral("Keep"));
            QVERIFY(!answers.asked[0].firstIsDefault);
            StopOnTarget(w, 300); // played on, not kept
        }
        const QString results = records::ResultsPath();
        const QString settings = records::SettingsPath();
        QCOMPARE(QFileInfo::exists(results), !erase);
        QCOMPARE(QFileInfo::exists(settings), !erase);
        if (erase) {
            QCOMPARE(FilesUnder(home->path()), QStringList({config, data}));
            return;
        }
        // Kept, but not used: the next start is as the first.
        const TRemembered remembered = LoadRemembered();
        QVERIFY(!remembered.remember);
        QCOMPARE(remembered.settings.iInterval, 500);
        records::ResultsFile file;
        QVERIFY(file.Open(results));
        QCOMPARE(file.History().rows.at(0).stops, 1);
    }

    void brokenResultsFileAtStart_data()
    {
        QTest::addColumn<bool>("agree");
        QTest::newRow("start a new file") << true;
        QTest::newRow("not now") << false;
    }

    // The file is named and moved aside only with the player's agreement; the game counts its
    // stops either way.
    void brokenResultsFileAtStart()
    {
        QFETCH(bool, agree);
        RecordedMessages messages;
        const QString results = records::ResultsPath();
        QVERIFY(QDir().mkpath(QFileInfo(results).absolutePath()));
        QFile file(results);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a database\n");
        file.close();

        Answers answers(agree);
        TRemembered remembered;
        remembered.remember = true;
        TfZelto w(remembered);
        QTRY_COMPARE(answers.asked.size(), 1u);
        if (!agree)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^3 records could not be written")));
        QVERIFY2(answers.asked[0].text.contains(results), qPrintable(answers.asked[0].text));
        QVERIFY(answers.asked[0].text.contains(QStringLiteral("results.sqlite.broken-")));
        QVERIFY(!answers.asked[0].firstIsDefault);
        StopOnTarget(w, 300);
        QCOMPARE(parts(w).edScore1->text(), QStringLiteral("10"));
        const QString aside = results + QStringLiteral(".broken-") + QDate::currentDate().toString(Qt::ISODate);
        if (agree) {
            QTRY_VERIFY(QFileInfo::exists(aside));
            QFile moved(aside);
            QVERIFY(moved.open(QIODevice::ReadOnly));
            QCOMPARE(moved.readAll(), QByteArray("not a database\n"));
            parts(w).mGameStatistics->trigger();
            parts(w).fStatistics(w)->tcPages->setCurrentIndex(1);
            QTRY_COMPARE(parts(w).fStatistics(w)->tbHistory->rowCount(), 1);
        } else {
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("not a database\n"));
            QVERIFY(!QFileInfo::exists(aside));
        }
        QCOMPARE(answers.asked.size(), 1u);
    }

private:
    std::optional<FakeClock> clock;
    std::unique_ptr<QTemporaryDir> home;
    QString config;
    QString data;
};

ZELTO_WINDOW_TEST_MAIN(TestRemember)
#include "tst_remember.moc"
