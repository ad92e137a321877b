// SPDX-License-Identifier: GPL-3.0-or-later
// Remembering settings and results, only when asked: nothing written while it is off; on, the
// settings and the stops survive a restart; off again, what was kept is deleted or kept as the
// player answers; a results file the program cannot use is moved aside only on the player's word.
#include "fakeclock.h"
#include "nanoseconds.h"
#include "reactionchart.h"
#include "recorder.h"
#include "recordspaths.h"
#include "remembered.h"
#include "resultsfile.h"
#include "tfstatistics.h"
#include "tfzelto.h"
#include "windowfixture.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <optional>
#include <sys/fsuid.h>
#include <unistd.h>

namespace {
// One question as it was put to the player: its text, the two button captions in order, and
// whether the first button is the preselected one.
struct Question {
    QString text;
    QString first;
    QString second;
    bool firstIsDefault;
};

// Answers every question with the given answer and records it.
class Answers {
public:
    // Setting a presenter hands back the one in force until now, which is held for the destructor.
    // The lambda keeps a pointer to this object, so the object must stay at its place while it is
    // installed.
    explicit Answers(bool first)
    {
        previous =
            toolkit::SetQuestionPresenter([this, first](QWidget *, const QString &, const QString &text,
                                                        const QString &one, const QString &two, bool oneIsDefault) {
                asked.push_back({text, one, two, oneIsDefault});
                return first;
            });
    }
    // Puts the former presenter back. Left installed, the lambda would write to a list that is
    // gone as soon as a later question came.
    ~Answers() { toolkit::SetQuestionPresenter(std::move(previous)); }
    std::vector<Question> asked;

private:
    toolkit::QuestionPresenter previous;
};

// Every file and folder under `folder`, sorted: a directory lists its entries in no set order
// (tmpfs, for one, lists the newest first).
QStringList FilesUnder(const QString &folder)
{
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        found.append(it.next());
    found.sort();
    return found;
}

// A correct card stopped `ms` after its onset by player 1.
void StopOnTarget(TfZelto &w, double ms)
{
    // A correct stop ends the round, so each call after one has to start the next round; a round
    // still running is used as it is. The second argument changes with the number of rounds
    // played.
    if (w.Game().Round() == game::TGame::TRound::Idle)
        startRound(w, 11 + std::uint32_t(w.Game().Rounds()));
    tickUntil(w, OnShow::Target);
    // The clock counts nanoseconds: 289.3 ms moves it on by 289,300,000. Rounding instead of
    // cutting off keeps a product just below a whole number from losing one.
    fakeNow += std::llround(ms * 1e6);
    press(w, parts(w).edKey1->text());
}

// The stops in the results file, as another program reads them.
int StopsInFile(const QString &path)
{
    records::ResultsFile file;
    return file.Open(path) ? file.History().rows.at(0).stops : -1;
}

// Another program's connection that holds the results file's write lock while it lives.
class WriteLock {
public:
    explicit WriteLock(const QString &path)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        db.setDatabaseName(path);
        held = db.open() && QSqlQuery(db).exec(QStringLiteral("BEGIN EXCLUSIVE"));
    }
    ~WriteLock()
    {
        QSqlQuery(QSqlDatabase::database(QStringLiteral("other"))).exec(QStringLiteral("COMMIT"));
        QSqlDatabase::database(QStringLiteral("other")).close();
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
    }
    bool held = false;
};

void Flush(TfZelto &w)
{
    w.findChild<Recorder *>()->Flush();
}

// A cell not filled yet reads as an empty string, so the tests can poll a table while its rows are
// still arriving.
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
    // Runs before each test and each data row. Replacing the home deletes the former folder, so
    // nothing kept by one test can reach the next.
    void init()
    {
        home = std::make_unique<QTemporaryDir>();
        config = home->filePath(QStringLiteral("config"));
        data = home->filePath(QStringLiteral("data"));
        QVERIFY(QDir().mkpath(config) && QDir().mkpath(data));
        // The variables must be set before anything asks for a path, as the windows and
        // LoadRemembered find their files through them.
        qputenv("XDG_CONFIG_HOME", config.toLocal8Bit());
        qputenv("XDG_DATA_HOME", data.toLocal8Bit());
        // Stops the test here if the results would go anywhere but the temporary home, before a
        // window can touch the player's real records.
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
            // The item stands last in the menu, set apart by a separator; the size check above
            // keeps this index from falling below zero.
            QVERIFY(items.at(items.size() - 2)->isSeparator());
            StopOnTarget(w, 300);
            parts(w).mGameStatistics->trigger();
            // The stop just made is not in the history: with remembering off there is nothing to
            // read it from.
            QCOMPARE(parts(w).fStatistics(w)->tbHistory->rowCount(), 0);
            QVERIFY(!parts(w).fStatistics(w)->btSaveHistory->isEnabled());
            parts(w).mSettingsTime100->trigger();
            parts(w).edName1->setText(QStringLiteral("Ann"));
            parts(w).mGameNew->trigger();
        }
        // Compared after the window's block has ended, so that anything written on closing would
        // show up too.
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
        // One player was chosen before the opponent, yet two come back: the computer takes the
        // second seat.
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

    // The erase value is the answer given: true picks the first button, Delete, and false the
    // second, Keep.
    void uncheckingAsksWhatToDoWithTheKept()
    {
        QFETCH(bool, erase);
        RecordedMessages messages;
        {
            TfZelto w;
            parts(w).mSettingsRemember->trigger();
            parts(w).mSettingsTime25->trigger();
            StopOnTarget(w, 300);
            // Installed only now, after remembering was switched on, so the count below covers the
            // switching off alone.
            Answers answers(erase);
            parts(w).mSettingsRemember->trigger();
            QVERIFY(!parts(w).mSettingsRemember->isChecked());
            QCOMPARE(answers.asked.size(), 1u);
            QCOMPARE(answers.asked[0].first, QStringLiteral("Delete"));
            QCOMPARE(answers.asked[0].second, QStringLiteral("Keep"));
            // The answer that destroys records must not be the preselected one.
            QVERIFY(!answers.asked[0].firstIsDefault);
            StopOnTarget(w, 300); // played on, not kept
        }
        const QString results = records::ResultsPath();
        const QString settings = records::SettingsPath();
        QCOMPARE(QFileInfo::exists(results), !erase);
        QCOMPARE(QFileInfo::exists(settings), !erase);
        if (erase) {
            // Folders are listed too, so this holds only if the program's own subfolders are gone
            // along with the files.
            QCOMPARE(FilesUnder(home->path()), QStringList({config, data}));
            return;
        }
        // Kept, but not used: the next start is as the first.
        const TRemembered remembered = LoadRemembered();
        QVERIFY(!remembered.remember);
        // The default interval, not the one chosen above by mSettingsTime25, though the settings
        // file is still there.
        QCOMPARE(remembered.settings.iInterval, 500);
        records::ResultsFile file;
        QVERIFY(file.Open(results));
        // Two stops were played, but the second came after the switching off. The file is opened
        // directly, as the program itself no longer reads it.
        QCOMPARE(file.History().rows.at(0).stops, 1);
    }

    void brokenResultsFileAtStart_data()
    {
        QTest::addColumn<bool>("agree");
        QTest::newRow("start a new file") << true;
        QTest::newRow("not now") << false;
    }

    // The file is named and moved aside only with the player's agreement; the game counts its
    // stops either way, and without the agreement they wait beside the file for a later start.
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
        auto w = std::make_unique<TfZelto>(remembered);
        QTRY_COMPARE(answers.asked.size(), 1u);
        QVERIFY2(answers.asked[0].text.contains(results), qPrintable(answers.asked[0].text));
        QVERIFY(answers.asked[0].text.contains(QStringLiteral("results.sqlite.broken-")));
        QVERIFY(!answers.asked[0].firstIsDefault);
        StopOnTarget(*w, 300);
        QCOMPARE(parts(*w).edScore1->text(), QStringLiteral("10"));
        const QString aside = results + QStringLiteral(".broken-") + QDate::currentDate().toString(Qt::ISODate);
        if (agree) {
            QTRY_VERIFY(QFileInfo::exists(aside));
            QFile moved(aside);
            QVERIFY(moved.open(QIODevice::ReadOnly));
            QCOMPARE(moved.readAll(), QByteArray("not a database\n"));
            parts(*w).mGameStatistics->trigger();
            parts(*w).fStatistics(*w)->tcPages->setCurrentIndex(1);
            QTRY_COMPARE(parts(*w).fStatistics(*w)->tbHistory->rowCount(), 1);
        }
        w.reset();
        QCOMPARE(answers.asked.size(), 1u);
        QCOMPARE(messages.shown.size(), 0u); // nothing lost
        const QStringList pending = records::ResultsFile::PendingFiles(results);
        if (agree) {
            QVERIFY(pending.isEmpty());
            return;
        }
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("not a database\n"));
        QVERIFY(!QFileInfo::exists(aside));
        QCOMPARE(pending.size(), 1);
        records::ResultsFile kept;
        QVERIFY(kept.Open(pending[0]));
        QCOMPARE(kept.History().rows.at(0).stops, 1);
    }

    // A second copy of the program deletes the records while this one plays: this one says so,
    // once, and its stops are in a new file at the end.
    void recordsDeletedByASecondCopy()
    {
        RecordedMessages messages;
        const QString results = records::ResultsPath();
        {
            TfZelto w;
            parts(w).mSettingsRemember->trigger();
            StopOnTarget(w, 300);
            Flush(w);
            // The other copy's Delete: the results file and its companions, and the settings.
            QCOMPARE(records::ResultsFile::Remove(results), QString());
            QVERIFY(QFile::remove(records::SettingsPath()));
            StopOnTarget(w, 310);
            Flush(w);
            StopOnTarget(w, 320);
            Flush(w);
            QTRY_COMPARE(messages.shown.size(), 1u);
            QVERIFY2(messages.shown[0].text.contains(QStringLiteral("deleted, moved or replaced")),
                     qPrintable(messages.shown[0].text));
            QVERIFY(messages.shown[0].text.contains(results));
        }
        QCOMPARE(messages.shown.size(), 1u);
        QCOMPARE(StopsInFile(results), 3);
    }

    // Results that can neither be written nor kept beside the file (its folder cannot be made) are
    // told twice: paused while the game runs, and, at the end, how many stops are lost and why.
    void resultsThatCannotBeKeptAreNamedAsLost()
    {
        QVERIFY(QDir(data).removeRecursively());
        QFile blocker(data); // a file where the data folder would be
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        RecordedMessages messages;
        {
            TfZelto w;
            parts(w).mSettingsRemember->trigger();
            StopOnTarget(w, 300);
            StopOnTarget(w, 310);
            Flush(w);
            QTRY_COMPARE(messages.shown.size(), 1u);
            QVERIFY2(messages.shown[0].text.contains(QStringLiteral("paused")), qPrintable(messages.shown[0].text));
        }
        QCOMPARE(messages.shown.size(), 2u);
        QCOMPARE(messages.shown[1].kind, toolkit::MessageKind::Error);
        QVERIFY2(messages.shown[1].text.contains(records::ResultsPath()), qPrintable(messages.shown[1].text));
        QVERIFY2(messages.shown[1].text.endsWith(QStringLiteral("Stops lost: 2.")), qPrintable(messages.shown[1].text));
    }

    void lockHeldWhenTheRecordsClose_data()
    {
        QTest::addColumn<bool>("exit");
        QTest::newRow("remembering unchecked") << false;
        QTest::newRow("exit") << true;
    }

    // Another program holds the results file when remembering is unchecked, or at Exit: the
    // window goes on at once, and no stop is lost: written once the file is free, or kept beside
    // it for the next start.
    void lockHeldWhenTheRecordsClose()
    {
        QFETCH(bool, exit);
        RecordedMessages messages;
        const QString results = records::ResultsPath();
        auto w = std::make_unique<TfZelto>();
        parts(*w).mSettingsRemember->trigger();
        StopOnTarget(*w, 300);
        Flush(*w);
        auto other = std::make_unique<WriteLock>(results);
        QVERIFY(other->held);
        StopOnTarget(*w, 310);
        if (exit) {
            w.reset();
        } else {
            Answers answers(false); // Keep
            parts(*w).mSettingsRemember->trigger();
            StopOnTarget(*w, 320); // not kept
        }
        QCOMPARE(messages.shown.size(), 0u);
        QCOMPARE(records::ResultsFile::PendingFiles(results).size(), exit ? 1 : 0);
        other.reset();
        if (!exit) {
            QTRY_COMPARE(StopsInFile(results), 2);
            return;
        }
        QCOMPARE(StopsInFile(results), 1);
        {
            TfZelto next(LoadRemembered()); // merges what was kept beside the file
            Flush(next);
        }
        QCOMPARE(records::ResultsFile::PendingFiles(results), QStringList());
        QCOMPARE(StopsInFile(results), 2);
    }

    // A settings file, whatever it says, starts a window that makes sense: the menus' and the key
    // fields' own rules, and one notice that names the file and what was put back.
    void settingsFileAsTheWindowTakesIt_data();
    void settingsFileAsTheWindowTakesIt();

private:
    // Optional, so that the clock starts in initTestCase and not when the test object is built.
    std::optional<FakeClock> clock;
    // Owns the folder on disk; config and data are paths inside it and are set anew together with
    // it.
    std::unique_ptr<QTemporaryDir> home;
    QString config;
    QString data;
};

namespace {
// Reads files as a user who is not root would: root reads every file whatever its mode.
class AsAUser {
public:
    AsAUser() : root(::geteuid() == 0)
    {
        if (root) {
            ::setfsuid(65534);
            reading = ::setfsuid(65534) == 65534; // it answers with the one in force
        }
    }
    ~AsAUser()
    {
        if (root)
            ::setfsuid(0);
    }
    AsAUser(const AsAUser &) = delete;
    AsAUser &operator=(const AsAUser &) = delete;

    bool reading = true; // as a user, not as root

private:
    bool root;
};

enum class FileKind { Settings, Folder, NoReadPermission };

// The checked items of the Settings menu's groups named here.
QStringList checkedSettings(const TfZelto &w)
{
    static const QStringList groups = {"mSettingsPlayers", "mSettingsOpponent", "mSettingsWrongCard",
                                       "mSettingsBadSuit", "mSettingsTime",     "mSettingsRemember"};
    QStringList checked;
    for (QAction *item : parts(w).mSettings->findChildren<QAction *>())
        if (item->isChecked() && std::any_of(groups.begin(), groups.end(), [item](const QString &group) {
                return item->objectName().startsWith(group);
            }))
            checked << item->objectName();
    checked.sort();
    return checked;
}
} // namespace
Q_DECLARE_METATYPE(FileKind)

void TestRemember::settingsFileAsTheWindowTakesIt_data()
{
    QTest::addColumn<FileKind>("kind");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("remembered");
    QTest::addColumn<QStringList>("names");   // player 1, player 2
    QTest::addColumn<QStringList>("keys");    // player 1, player 2
    QTest::addColumn<QStringList>("checked"); // every checked item of the Settings menu
    QTest::addColumn<QStringList>("reset");   // in the notice; "-": the file was not used
    QTest::addColumn<QString>("why");         // in the notice of a file not used

    const QStringList designed = {"Player 1", "Player 2"};
    const QStringList keys = {"y", "m"};
    const QStringList defaults = {"mSettingsPlayers2",      "mSettingsOpponentPerson", "mSettingsWrongCardDouble",
                                  "mSettingsBadSuitNormal", "mSettingsTime50",         "mSettingsRemember"};
    const QStringList notUsed = {"mSettingsPlayers2", "mSettingsOpponentPerson", "mSettingsWrongCardDouble",
                                 "mSettingsBadSuitNormal", "mSettingsTime50"};
    QTest::newRow("no names") << FileKind::Settings << QByteArray("[General]\nremember=true\n") << true << designed
                              << keys << defaults << QStringList() << QString();
    QTest::newRow("names by hand, one with a comma")
        << FileKind::Settings << QByteArray("remember=true\n[player1]\nname=Ann, Jr\n[player2]\nname=\n") << true
        << QStringList({"Ann, Jr", ""}) << keys << defaults << QStringList() << QString();
    QTest::newRow("one player against the computer")
        << FileKind::Settings << QByteArray("remember=true\nplayers=1\nopponent=expert\ninterval=250\n") << true
        << QStringList({"Player 1", "Computer (expert)"}) << QStringList({"y", ""}) // the computer types no key
        << QStringList({"mSettingsPlayers2", "mSettingsOpponentExpert", "mSettingsWrongCardDouble",
                        "mSettingsBadSuitNormal", "mSettingsTime25", "mSettingsRemember"})
        << QStringList() << QString();
    QTest::newRow("a Tab and a Return as keys")
        << FileKind::Settings << QByteArray("remember=true\n[player1]\nkey=\\t\n[player2]\nkey=\\r\n") << true
        << designed << keys << defaults << QStringList({"Player 1 stop key", "Player 2 stop key"}) << QString();
    QTest::newRow("a control character and two letters as keys")
        << FileKind::Settings << QByteArray("remember=true\n[player1]\nkey=\x01\n[player2]\nkey=xz\n") << true
        << designed << keys << defaults << QStringList({"Player 1 stop key", "Player 2 stop key"}) << QString();
    QTest::newRow("one good key, one bad")
        << FileKind::Settings << QByteArray("remember=true\n[player1]\nkey=\\x1b\n[player2]\nkey=q\n") << true
        << designed << QStringList({"y", "q"}) << defaults << QStringList({"Player 1 stop key"}) << QString();
    QTest::newRow("the same key twice") << FileKind::Settings
                                        << QByteArray("remember=true\n[player1]\nkey=k\n[player2]\nkey=k\n") << true
                                        << designed << keys << defaults
                                        << QStringList({"Player 1 stop key", "Player 2 stop key"}) << QString();
    QTest::newRow("values out of range")
        << FileKind::Settings
        << QByteArray("remember=true\nplayers=3\nopponent=grandmaster\nwrongCard=triple\nbadSuit=\n"
                      "interval=300\n[player1]\nname=Ann\nkey=a\n")
        << true << QStringList({"Ann", "Player 2"}) << QStringList({"a", "m"}) << defaults
        << QStringList({"Number of players", "Opponent", "Wrong card scoring", "Bad suit scoring", "Time interval"})
        << QString();
    QTest::newRow("out of range but not to be remembered")
        << FileKind::Settings << QByteArray("remember=false\nplayers=3\n[player1]\nkey=\\t\n") << false << designed
        << keys << notUsed << QStringList() << QString();
    QTest::newRow("garbage") << FileKind::Settings << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 18) << false
                             << designed << keys << notUsed << QStringList({"-"})
                             << QStringLiteral("it holds no settings of this game");
    QTest::newRow("remember neither true nor false")
        << FileKind::Settings << QByteArray("remember=sometimes\nplayers=1\n") << false << designed << keys << notUsed
        << QStringList({"-"}) << QStringLiteral("it holds no settings of this game");
    QTest::newRow("a folder") << FileKind::Folder << QByteArray() << false << designed << keys << notUsed
                              << QStringList({"-"}) << QStringLiteral("it is a folder");
    QTest::newRow("no read permission") << FileKind::NoReadPermission << QByteArray("remember=true\nplayers=1\n")
                                        << false << designed << keys << notUsed << QStringList({"-"})
                                        << QStringLiteral("Permission denied");
}

void TestRemember::settingsFileAsTheWindowTakesIt()
{
    QFETCH(FileKind, kind);
    QFETCH(QByteArray, contents);
    QFETCH(bool, remembered);
    QFETCH(QStringList, names);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, checked);
    QFETCH(QStringList, reset);
    QFETCH(QString, why);
    const QString path = records::SettingsPath();
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    if (kind == FileKind::Folder) {
        QVERIFY(QDir().mkpath(path));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(contents), contents.size());
        file.close();
        if (kind == FileKind::NoReadPermission) {
            QVERIFY(file.setPermissions(QFileDevice::Permissions()));
            // Its folders open to all, as a home's usually are: only the file is closed.
            for (const QString &folder : {home->path(), config, QFileInfo(path).absolutePath()})
                QVERIFY(QFile::setPermissions(folder, QFileDevice::Permissions(0x7755)));
        }
    }

    RecordedMessages messages;
    TRemembered loaded;
    {
        std::optional<AsAUser> user;
        if (kind == FileKind::NoReadPermission) {
            user.emplace();
            if (!user->reading)
                QSKIP("Root may read every file here, and may not read as another user");
        }
        loaded = LoadRemembered();
    }
    TfZelto w(loaded);
    const WindowParts &p = parts(w);
    QCOMPARE(QStringList({p.edName1->text(), p.edName2->text()}), names);
    QCOMPARE(QStringList({p.edKey1->text(), p.edKey2->text()}), keys);
    checked.sort();
    QCOMPARE(checkedSettings(w), checked);
    QCOMPARE(w.Game().Opponent() != nullptr, checked.contains(QStringLiteral("mSettingsOpponentExpert")));

    QCOMPARE(messages.shown.size(), 0u); // not before the window is up
    QCoreApplication::processEvents();
    if (reset.isEmpty()) {
        QCOMPARE(messages.shown.size(), 0u);
    } else {
        QCOMPARE(messages.shown.size(), 1u);
        const ShownMessage &notice = messages.shown[0];
        QCOMPARE(notice.kind, toolkit::MessageKind::Notice);
        QVERIFY2(notice.text.contains(QDir::toNativeSeparators(path)), qPrintable(notice.text));
        const QString list = QStringLiteral("Back to their defaults: ") + reset.join(QStringLiteral(", ")) + u'.';
        QVERIFY2(notice.text.contains(reset == QStringList({"-"}) ? why : list), qPrintable(notice.text));
    }
    if (!remembered)
        return;
    // What the window uses is in the file now: the next start is a quiet one, the same.
    const TRemembered again = LoadRemembered();
    QVERIFY2(again.notice.isEmpty(), qPrintable(again.notice));
    QCOMPARE(again.settings, w.Game().Settings());
    QCOMPARE(QStringList({again.key1, again.key2}), keys);
    QCOMPARE(again.name1, names[0]);
}

ZELTO_WINDOW_TEST_MAIN(TestRemember)
#include "tst_remember.moc"
