// SPDX-License-Identifier: GPL-3.0-or-later
#include "cardname.h"
#include "colours.h"
#include "fakeclock.h"
#include "imagecompare.h"
#include "nanoseconds.h"
#include "onecharedit.h"
#include "reactionchart.h"
#include "savefile.h"
#include "texts.h"
#include "tfstatistics.h"
#include "tfzelto.h"
#include "translations.h"
#include "windowfixture.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace game;

Q_DECLARE_METATYPE(OnShow)

namespace {
// How a key event is stamped by the platform.
enum class Stamp {
    None,        // 0: offscreen and synthetic events
    Monotonic,   // milliseconds of the monotonic clock
    Monotonic32, // the same on 32 bits, wrapped, as X and Wayland send it
    OtherClock,  // milliseconds since some other start
    Ahead,       // later than the receipt: not this clock
    TooOld,      // more than a second before the receipt
};

// A stop key pressed pressNs after the onset of the card on show and received latencyNs later.
void press(QWidget *to, const QString &key, std::int64_t pressNs, std::int64_t latencyNs = 0, Stamp stamp = Stamp::None)
{
    const std::int64_t pressedAt = fakeNow + pressNs;
    fakeNow = pressedAt + latencyNs;
    const auto ms = static_cast<quint64>(pressedAt / Ms);
    quint64 value = 0;
    switch (stamp) {
    case Stamp::None:
        break;
    case Stamp::Monotonic:
        value = ms;
        break;
    case Stamp::Monotonic32:
        value = ms & 0xFFFF'FFFFu;
        break;
    case Stamp::OtherClock:
        value = 12'345;
        break;
    case Stamp::Ahead:
        value = ms + 5;
        break;
    case Stamp::TooOld:
        value = ms - 1001;
        break;
    }
    QKeyEvent down(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, key);
    down.setTimestamp(value);
    QApplication::sendEvent(to, &down);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, key);
    up.setTimestamp(value);
    QApplication::sendEvent(to, &up);
}

// One stop of a scripted game: who, on which card, how long after its onset (received at once).
struct ScriptedStop {
    int player;
    OnShow card;
    double ms;
};

using Script = std::vector<ScriptedStop>;

void play(TfZelto &w, const Script &script)
{
    for (const ScriptedStop &stop : script) {
        if (w.Game().Round() == TGame::TRound::Idle)
            startRound(w, 7 + static_cast<std::uint32_t>(w.Game().Rounds()));
        tickUntil(w, stop.card);
        press(parts(w).btStart, stop.player == 1 ? parts(w).edKey1->text() : parts(w).edKey2->text(),
              std::llround(stop.ms * 1e6));
    }
}

TfStatistics *openStatistics(TfZelto &w)
{
    parts(w).mGameStatistics->trigger();
    return parts(w).fStatistics(w);
}

int rows(const QTableView *table)
{
    return table->model()->rowCount();
}

QStringList column(const QTableView *table, int c)
{
    QStringList cells;
    for (int row = 0; row < rows(table); ++row)
        cells.append(table->model()->index(row, c).data().toString());
    return cells;
}

QStringList headers(const QTableView *table, Qt::Orientation orientation)
{
    QStringList texts;
    const QAbstractItemModel *model = table->model();
    const int count = orientation == Qt::Horizontal ? model->columnCount() : model->rowCount();
    for (int i = 0; i < count; ++i)
        texts.append(model->headerData(i, orientation).toString());
    return texts;
}
} // namespace

Q_DECLARE_METATYPE(Script)
Q_DECLARE_METATYPE(TBadSuit)

namespace {
QAccessibleInterface *reader(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// A palette as a dark desktop theme gives one (light text on dark grounds), or a light one.
QPalette themePalette(bool dark)
{
    QPalette p;
    const QColor window = dark ? QColor(0x35, 0x35, 0x35) : QColor(0xef, 0xef, 0xef);
    const QColor base = dark ? QColor(0x2d, 0x2d, 0x2d) : QColor(Qt::white);
    const QColor text = dark ? QColor(Qt::white) : QColor(Qt::black);
    for (const auto &[role, colour] : {std::pair{QPalette::Window, window},
                                       {QPalette::Base, base},
                                       {QPalette::Button, window},
                                       {QPalette::Text, text},
                                       {QPalette::WindowText, text},
                                       {QPalette::ButtonText, text}})
        p.setColor(role, colour);
    return p;
}

// The application's palette for as long as it lives.
struct ApplicationPalette {
    explicit ApplicationPalette(const QPalette &p) : previous(QApplication::palette()) { QApplication::setPalette(p); }
    ~ApplicationPalette() { QApplication::setPalette(previous); }
    ApplicationPalette(const ApplicationPalette &) = delete;
    ApplicationPalette &operator=(const ApplicationPalette &) = delete;
    QPalette previous;
};
} // namespace

class TestStatistics : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { UseLanguage(QLocale(QLocale::English)); }
    void pressTimeIsTheKeyEventsOwnWhenItIsOnTheClock_data();
    void pressTimeIsTheKeyEventsOwnWhenItIsOnTheClock();
    void stopsWithoutACardOnShowHaveNoReactionTime();
    void figuresOfEachPlayer_data();
    void figuresOfEachPlayer();
    void stopsAreListedCopiedAndEmptiedByNew();
    void saveAsWritesCsvOrSaysWhyNot();
    void aOnePlayerGameHasOneColumn();
    void everyCardShownIsListedCopiedAndSaved();
    void aReportedOnsetChangesItsRow();
    void statisticsWindowByKeyboardOnly();
    void statisticsInTheLanguage_data();
    void statisticsInTheLanguage();
    void screenReadersHearWhatIsShown();
    void whatIsOnScreenIsTheWindowDrawnWhole();
    void verdictsReadInADarkTheme_data();
    void verdictsReadInADarkTheme();
    void chartDrawsInThePalette_data();
    void chartDrawsInThePalette();
    void chartDrawnPointByPointIsTheWholeChart();
    void aStopRepaintsOnlyWhatItChanged_data();
    void aStopRepaintsOnlyWhatItChanged();
};

void TestStatistics::pressTimeIsTheKeyEventsOwnWhenItIsOnTheClock_data()
{
    QTest::addColumn<Stamp>("stamp");
    QTest::addColumn<qint64>("pressNs");
    QTest::addColumn<qint64>("latencyNs");
    QTest::addColumn<QString>("tooltip");

    // At receipt: to the tenth of a millisecond.
    QTest::newRow("no stamp") << Stamp::None << 312'440'000LL << 0LL << "Reaction time 312.4 ms";
    QTest::newRow("no stamp, late receipt") << Stamp::None << 312'400'000LL << 7 * Ms << "Reaction time 319.4 ms";
    QTest::newRow("other clock") << Stamp::OtherClock << 250'000'000LL << 3 * Ms << "Reaction time 253.0 ms";
    QTest::newRow("stamp ahead of receipt") << Stamp::Ahead << 250'000'000LL << 2 * Ms << "Reaction time 252.0 ms";
    QTest::newRow("stamp over a second old") << Stamp::TooOld << 250'000'000LL << 0LL << "Reaction time 250.0 ms";
    // A stamp on the monotonic clock: the middle of its millisecond, however late the receipt.
    QTest::newRow("stamp, late receipt") << Stamp::Monotonic << 312'000'000LL << 7 * Ms << "Reaction time 312.5 ms";
    QTest::newRow("32-bit stamp, late receipt")
        << Stamp::Monotonic32 << 312'900'000LL << 40 * Ms << "Reaction time 312.5 ms";
    QTest::newRow("stamp a second old") << Stamp::Monotonic << 200'000'000LL << 999 * Ms << "Reaction time 200.5 ms";
    // Never later than the receipt.
    QTest::newRow("stamp, receipt at once")
        << Stamp::Monotonic << 312'100'000LL << 200'000LL << "Reaction time 312.3 ms";
}

void TestStatistics::pressTimeIsTheKeyEventsOwnWhenItIsOnTheClock()
{
    QFETCH(Stamp, stamp);
    QFETCH(qint64, pressNs);
    QFETCH(qint64, latencyNs);
    QFETCH(QString, tooltip);

    FakeClock clock;
    TfZelto w;
    startRound(w);
    tickUntil(w, OnShow::OtherRank);
    const std::int64_t onset = *w.Game().CurrentOnsetNs();
    QCOMPARE(onset, fakeNow);
    press(parts(w).btStart, QStringLiteral("y"), pressNs, latencyNs, stamp);

    // The designed line, and the time beside it: in the tip under the whole line, and said.
    const QString line = QStringLiteral("Player 1: Wrong card - Score = -20");
    QCOMPARE(parts(w).edEval->text(), line);
    QCOMPARE(parts(w).edEval->toolTip(), line + u'\n' + tooltip);
    QCOMPARE(parts(w).edEval->accessibleDescription(), tooltip);
    QCOMPARE(w.Game().Log().Size(), std::size_t(1));
    QCOMPARE(QStringLiteral("Reaction time ") +
                 QString::fromStdString(MillisecondsText(w.Game().Log().Stop(0).reactionNs)),
             tooltip);
}

void TestStatistics::stopsWithoutACardOnShowHaveNoReactionTime()
{
    FakeClock clock;
    TfZelto w;
    TfStatistics *s = openStatistics(w);
    for (int round = 1; round <= 2; ++round) {
        parts(w).btStart->click(); // a new round empties the line, and its tip with it
        QVERIFY(parts(w).edEval->text().isEmpty());
        QVERIFY(parts(w).edEval->toolTip().isEmpty());
        QVERIFY(parts(w).edEval->accessibleDescription().isEmpty());
        press(parts(w).btStart, QStringLiteral("y"), 300 * Ms); // before the target
        QCOMPARE(parts(w).edEval->toolTip(), parts(w).edEval->text());
        tick(w);
        press(parts(w).btStart, QStringLiteral("y"), 300 * Ms); // while the target is on show
        QVERIFY(!parts(w).edEval->text().isEmpty());
        QCOMPARE(parts(w).edEval->toolTip(), parts(w).edEval->text());
        QVERIFY(parts(w).edEval->accessibleDescription().isEmpty());
        tickUntil(w, OnShow::Target);
        press(parts(w).btStart, QStringLiteral("m"), 400 * Ms);
        QCOMPARE(parts(w).edEval->accessibleDescription(), QStringLiteral("Reaction time 400.0 ms"));
        QCOMPARE(parts(w).edEval->toolTip(), parts(w).edEval->text() + QStringLiteral("\nReaction time 400.0 ms"));
    }
    QCOMPARE(column(s->tbStops, 0), QStringList({"1", "1", "1", "2", "2", "2"}));
    QCOMPARE(column(s->tbStops, 2).mid(0, 2), QStringList({"-", "-"}));
    QCOMPARE(column(s->tbStops, 6), QStringList({"-", "-", "400.0 ms", "-", "-", "400.0 ms"}));
    QCOMPARE(column(s->tbStops, 7), QStringList({"-", "-", "paint", "-", "-", "paint"}));
}

void TestStatistics::figuresOfEachPlayer_data()
{
    QTest::addColumn<Script>("script");
    QTest::addColumn<QStringList>("player1");
    QTest::addColumn<QStringList>("player2");

    const QStringList none = {"0", "0", "0", "0", "0", "-", "-", "-", "-"};
    QTest::newRow("every kind of stop")
        << Script{{1, OnShow::OtherRank, 250.0}, {2, OnShow::SameRank, 180.0}, {1, OnShow::Target, 312.4},
                  {2, OnShow::Target, 80.0},     {1, OnShow::Target, 401.6},   {2, OnShow::Target, 250.0}}
        << QStringList{"3", "2", "0", "1", "0", "312.4 ms", "357.0 ms", "357.0 ms", "401.6 ms"}
        << QStringList{"3", "1", "1", "0", "1", "250.0 ms", "250.0 ms", "250.0 ms", "250.0 ms"};
    QTest::newRow("odd count, a slow outlier")
        << Script{{1, OnShow::Target, 300.0}, {1, OnShow::Target, 1200.0}, {1, OnShow::Target, 500.0}}
        << QStringList{"3", "3", "0", "0", "0", "300.0 ms", "500.0 ms", "666.7 ms", "500.0 ms"} << none;
    QTest::newRow("anticipation below 100 ms, not at it")
        << Script{{2, OnShow::Target, 99.9}, {2, OnShow::Target, 100.0}} << none
        << QStringList{"2", "1", "0", "0", "1", "100.0 ms", "100.0 ms", "100.0 ms", "100.0 ms"};
    QTest::newRow("only anticipations and misses") << Script{{1, OnShow::Target, 20.0}, {1, OnShow::OtherRank, 500.0}}
                                                   << QStringList{"2", "0", "0", "1", "1", "-", "-", "-", "-"} << none;
}

void TestStatistics::figuresOfEachPlayer()
{
    QFETCH(Script, script);
    QFETCH(QStringList, player1);
    QFETCH(QStringList, player2);

    FakeClock clock;
    TfZelto w;
    parts(w).edName1->setText(QStringLiteral("Ann"));
    TfStatistics *s = openStatistics(w);
    play(w, script);

    QCOMPARE(headers(s->tbStatistics, Qt::Horizontal), QStringList({"Ann", "Player 2"}));
    QCOMPARE(headers(s->tbStatistics, Qt::Vertical),
             QStringList({"Stops", "Correct card", "Correct rank, bad suit", "Wrong card", "Anticipations", "Fastest",
                          "Median", "Mean", "Last"}));
    QCOMPARE(column(s->tbStatistics, 0), player1);
    QCOMPARE(column(s->tbStatistics, 1), player2);
    QCOMPARE(rows(s->tbStops), int(script.size()));

    // The chart: every correct-card stop in the order of the game, anticipations marked.
    const std::vector<ReactionChart::Series> &series = s->chReactions->series();
    QCOMPARE(series.size(), std::size_t(2));
    std::vector<int> order;
    int correct = 0;
    for (const ScriptedStop &stop : script) {
        if (stop.card != OnShow::Target)
            continue;
        ++correct;
        const auto &points = series[std::size_t(stop.player - 1)].points;
        const auto found = std::find_if(points.begin(), points.end(),
                                        [correct](const ReactionChart::Point &p) { return p.stop == correct; });
        QVERIFY(found != points.end());
        QCOMPARE(found->ms, stop.ms);
        QCOMPARE(found->anticipated, stop.ms < 100.0);
    }
    QCOMPARE(int(series[0].points.size() + series[1].points.size()), correct);
    for (int p = 0; p < 2; ++p) {
        const QString median = (p == 0 ? player1 : player2)[6];
        QCOMPARE(series[std::size_t(p)].medianMs.has_value(), median != QLatin1String("-"));
    }

    // The header follows the name as it is typed.
    parts(w).edName2->setText(QStringLiteral("Bo"));
    QCOMPARE(headers(s->tbStatistics, Qt::Horizontal), QStringList({"Ann", "Bo"}));
}

void TestStatistics::stopsAreListedCopiedAndEmptiedByNew()
{
    FakeClock clock;
    TfZelto w;
    parts(w).edName2->setText(QStringLiteral("Zoë\tD"));
    play(w, {{2, OnShow::OtherRank, 431.25}, {1, OnShow::Target, 287.0}});
    // Opened after the stops: it shows what was logged before.
    TfStatistics *s = openStatistics(w);
    const TCard target = w.Game().cTarget();
    const QString targetName = QString::fromStdString(CardName(target));
    const QString first = QString::fromStdString(CardName(w.Game().Log().Stop(0).current));
    QCOMPARE(rows(s->tbStops), 2);
    QCOMPARE(headers(s->tbStops, Qt::Horizontal),
             QStringList({"Round", "Player", "Card", "Target", "Verdict", "Points", "Reaction time", "Onset source"}));
    QCOMPARE(column(s->tbStops, 1), QStringList({"Zoë\tD", "Player 1"}));
    QCOMPARE(column(s->tbStops, 2), QStringList({first, targetName}));
    QCOMPARE(column(s->tbStops, 4), QStringList({"Wrong card", "Correct card"}));
    QCOMPARE(column(s->tbStops, 5), QStringList({"-20", "+10"}));
    QCOMPARE(column(s->tbStops, 6), QStringList({"431.3 ms", "287.0 ms"}));
    QCOMPARE(column(s->tbStops, 7), QStringList({"paint", "paint"}));

    s->btCopy->click();
    const QString header = QStringLiteral(
        "Round\tPlayer number\tPlayer\tCard\tTarget\tVerdict\tPoints\tReaction time (ms)\tOnset source\n");
    QCOMPARE(QApplication::clipboard()->text(),
             header + QStringLiteral("1\t2\tZoë D\t%1\t%2\tWrong card\t-20\t431.3\tpaint\n").arg(first, targetName) +
                 QStringLiteral("1\t1\tPlayer 1\t%1\t%1\tCorrect card\t10\t287.0\tpaint\n").arg(targetName));

    parts(w).mGameNew->trigger();
    QCOMPARE(rows(s->tbStops), 0);
    QCOMPARE(column(s->tbStatistics, 0), QStringList({"0", "0", "0", "0", "0", "-", "-", "-", "-"}));
    QCOMPARE(column(s->tbStatistics, 1), column(s->tbStatistics, 0));
    for (const ReactionChart::Series &series : s->chReactions->series()) {
        QVERIFY(series.points.empty());
        QVERIFY(!series.medianMs);
    }
    QVERIFY(parts(w).edEval->toolTip().isEmpty());
    QVERIFY(parts(w).edEval->accessibleDescription().isEmpty());
    s->btCopy->click();
    QCOMPARE(QApplication::clipboard()->text(), header);

    // The next game's stops are counted from its first round.
    play(w, {{1, OnShow::Target, 350.0}});
    QCOMPARE(column(s->tbStops, 0), QStringList({"1"}));
    QCOMPARE(s->tbStatistics->item(5, 0)->text(), QStringLiteral("350.0 ms"));
}

void TestStatistics::saveAsWritesCsvOrSaysWhyNot()
{
    FakeClock clock;
    RecordedMessages messages;
    QTemporaryDir dir;
    ChosenSaveFile saving;
    QString &chosen = saving.chosen;

    TfZelto w;
    parts(w).edName1->setText(QStringLiteral("Ann \"Ace\", Jr"));
    play(w, {{1, OnShow::Target, 287.0}});
    const QString target = QString::fromStdString(CardName(w.Game().cTarget()));
    TfStatistics *s = openStatistics(w);

    chosen = dir.filePath(QStringLiteral("stops.csv"));
    s->btSaveAs->click();
    QFile file(chosen);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()),
             QStringLiteral("Round,Player number,Player,Card,Target,Verdict,Points,Reaction time (ms),Onset source\r\n"
                            "1,1,\"Ann \"\"Ace\"\", Jr\",%1,%1,Correct card,10,287.0,paint\r\n")
                 .arg(target));
    QVERIFY(messages.shown.empty());

    // Cancelled: nothing written, nothing said.
    chosen.clear();
    s->btSaveAs->click();
    QVERIFY(messages.shown.empty());

    // A folder that is not there: one clear box, and nothing made.
    chosen = dir.filePath(QStringLiteral("gone/stops.csv"));
    s->btSaveAs->click();
    QCOMPARE(messages.shown.size(), std::size_t(1));
    QCOMPARE(messages.shown[0].kind, toolkit::MessageKind::Error);
    QVERIFY2(messages.shown[0].text.startsWith(QStringLiteral("Cannot save the stops to \"%1\": ").arg(chosen)),
             qPrintable(messages.shown[0].text));
    QVERIFY(!QFile::exists(chosen));

    // A named pipe: refused by name and reason, and left a pipe.
    chosen = dir.filePath(QStringLiteral("pipe.csv"));
    QVERIFY(::mkfifo(QFile::encodeName(chosen).constData(), 0644) == 0);
    s->btSaveAs->click();
    QCOMPARE(messages.shown.size(), std::size_t(2));
    QCOMPARE(messages.shown[1].kind, toolkit::MessageKind::Error);
    QCOMPARE(messages.shown[1].text,
             QStringLiteral("Cannot save the stops to \"%1\": It is a named pipe, not a file.").arg(chosen));
    QVERIFY(QFileInfo(chosen).exists() && !QFileInfo(chosen).isFile());
    QCOMPARE(rows(s->tbStops), 1); // nothing lost
}

void TestStatistics::everyCardShownIsListedCopiedAndSaved()
{
    FakeClock clock;
    RecordedMessages messages;
    QTemporaryDir dir;
    ChosenSaveFile saving;
    QString &chosen = saving.chosen;
    TfZelto w; // a new game at FakeStart
    TfStatistics *s = openStatistics(w);
    QCOMPARE(s->laOnsets->text(), QStringLiteral("Card onsets: the end of the paint (no frame times on this desktop)"));
    QCOMPARE(headers(s->tbCards, Qt::Horizontal), QStringList({"Round", "Position", "Card", "Due (ms)", "Painted (ms)",
                                                               "On screen (ms)", "Source", "Frames"}));

    RandSeed(5);
    parts(w).btStart->click();
    fakeNow += 1'234'567;
    tick(w); // the target
    QSignalSpy reset(s->tbCards->model(), &QAbstractItemModel::modelReset);
    QSignalSpy inserted(s->tbCards->model(), &QAbstractItemModel::rowsInserted);
    fakeNow += 1'000 * Ms;
    tick(w);
    fakeNow += 500'000'500;
    tick(w);
    QCOMPARE(inserted.count(), 2); // a row for each card, added to the table as it is
    QCOMPARE(reset.count(), 0);
    press(parts(w).btStart, QStringLiteral("y"), 300 * Ms);

    const QString target = QString::fromStdString(CardName(w.Game().cTarget()));
    const QString first = QString::fromStdString(CardName(w.Game().aDeck()[1]));
    const QString second = QString::fromStdString(CardName(w.Game().aDeck()[2]));
    QCOMPARE(rows(s->tbCards), 3);
    QCOMPARE(column(s->tbCards, 0), QStringList({"1", "1", "1"}));
    QCOMPARE(column(s->tbCards, 1), QStringList({"-", "1", "2"}));
    QCOMPARE(column(s->tbCards, 2), QStringList({target, first, second}));
    for (int c : {3, 4, 5}) // offscreen, a tick delivered by hand: its due time and onset are its paint
        QCOMPARE(column(s->tbCards, c), QStringList({"1.235", "1001.235", "1501.235"}));
    QCOMPARE(column(s->tbCards, 6), QStringList({"paint", "paint", "paint"}));
    QCOMPARE(column(s->tbStops, 7), QStringList({"paint"}));

    // Offscreen there are no frames to count a card's in.
    const QString rowsText = QStringLiteral("1\t\t%1\t1.235\t1.235\t1.235\tpaint\t\n"
                                            "1\t1\t%2\t1001.235\t1001.235\t1001.235\tpaint\t\n"
                                            "1\t2\t%3\t1501.235\t1501.235\t1501.235\tpaint\t\n")
                                 .arg(target, first, second);
    s->btCopyCards->click();
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("Round\tPosition\tCard\tDue (ms)\tPainted (ms)\tOn screen (ms)\tSource\tFrames\n") +
                 rowsText);

    chosen = dir.filePath(QStringLiteral("cards.csv"));
    s->btSaveCardsAs->click();
    QFile file(chosen);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()),
             QStringLiteral("Round,Position,Card,Due (ms),Painted (ms),On screen (ms),Source,Frames\r\n") +
                 QString(rowsText).replace(u'\t', u',').replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
    QVERIFY(messages.shown.empty());
    chosen = dir.filePath(QStringLiteral("gone/cards.csv"));
    s->btSaveCardsAs->click();
    QCOMPARE(messages.shown.size(), std::size_t(1));
    QVERIFY2(messages.shown[0].text.startsWith(QStringLiteral("Cannot save the cards to \"%1\": ").arg(chosen)),
             qPrintable(messages.shown[0].text));

    // New empties the table; the next game's times count from its own New.
    fakeNow += 10'000 * Ms;
    parts(w).mGameNew->trigger();
    QCOMPARE(rows(s->tbCards), 0);
    parts(w).btStart->click();
    fakeNow += 2 * Ms;
    tick(w);
    QCOMPARE(column(s->tbCards, 4), QStringList({"2.000"}));
}

void TestStatistics::aReportedOnsetChangesItsRow()
{
    TGame game;
    game.New(0);
    game.StartClick();
    game.CommitTick(*game.ProposeTick(), 1 * Ms);
    game.CommitTick(*game.ProposeTick(), 1'001 * Ms, 1'000'500'000);
    TfStatistics s(game.Log(), game.Cards(), nullptr);
    s.RefreshCards();
    QSignalSpy changed(s.tbCards->model(), &QAbstractItemModel::dataChanged);
    game.CardOnset(game.LastCardSerial(), 1'017'666'666, TOnsetSource::Screen);
    s.RefreshCards();
    QCOMPARE(changed.count(), 1);
    const auto last = changed[0][1].value<QModelIndex>();
    QCOMPARE(last.row(), 1);
    QCOMPARE(column(s.tbCards, 3).last(), QStringLiteral("1000.500"));
    QCOMPARE(column(s.tbCards, 5), QStringList({"1.000", "1017.667"}));
    QCOMPARE(column(s.tbCards, 6), QStringList({"paint", "screen"}));
}

void TestStatistics::aOnePlayerGameHasOneColumn()
{
    FakeClock clock;
    TfZelto w;
    TfStatistics *s = openStatistics(w);
    QCOMPARE(s->tbStatistics->columnCount(), 2);
    parts(w).mSettingsPlayers1->trigger();
    parts(w).mGameNew->trigger();
    QCOMPARE(headers(s->tbStatistics, Qt::Horizontal), QStringList({"Player 1"}));
    QCOMPARE(s->chReactions->series().size(), std::size_t(1));
}

void TestStatistics::statisticsWindowByKeyboardOnly()
{
    FakeClock clock;
    TfZelto w;
    showActive(w);
    QTest::keyClick(parts(w).btStart, Qt::Key_Space);
    tick(w); // the target
    tick(w); // the first card of the sequence, never the target

    // Game > Statistics, by F10, the arrows and Return.
    QTest::keyClick(parts(w).btStart, Qt::Key_F10);
    QCOMPARE(QApplication::activePopupWidget(), parts(w).mGame);
    QTest::keyClick(parts(w).mGame, Qt::Key_Down);
    QTest::keyClick(parts(w).mGame, Qt::Key_Down);
    QCOMPARE(parts(w).mGame->activeAction(), parts(w).mGameStatistics);
    QTest::keyClick(parts(w).mGame, Qt::Key_Return);
    TfStatistics *s = parts(w).fStatistics(w);
    QVERIFY(s && s->isVisible());
    QVERIFY(!s->isWindow()); // a part of the game window
    QCOMPARE(s->window(), &w);
    QCOMPARE(s->objectName(), QStringLiteral("fStatistics"));
    QCOMPARE(w.findChild<TfStatistics *>(QStringLiteral("fStatistics")), s);
    for (const char *name : {"tbStatistics", "tbStops", "chReactions", "btHide"})
        QVERIFY2(s->findChild<QWidget *>(QString::fromLatin1(name)), name);

    // The keyboard stayed with the game, on the control it was on: a stop key counts.
    QTRY_COMPARE(QApplication::activeWindow(), &w);
    QCOMPARE(QApplication::focusWidget(), parts(w).btStart);
    typeKey(parts(w).btStart, QStringLiteral("y"));
    QCOMPARE(rows(s->tbStops), 1);
    QCOMPARE(s->tbStatistics->item(0, 0)->text(), QStringLiteral("1"));

    // Tab goes on from the game's controls into the panel: it reaches both tables and the buttons.
    QList<QWidget *> reached;
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached.append(QApplication::focusWidget());
    }
    QVERIFY(reached.contains(s->tbStatistics));
    QVERIFY(reached.contains(s->tbStops));
    QVERIFY(reached.contains(s->btCopy));
    // A stop key typed here is the game's, whichever control has the focus; Tab and the arrows
    // still move here.
    for (QWidget *focus : {static_cast<QWidget *>(s->tbStops), static_cast<QWidget *>(s->btCopy)}) {
        focus->setFocus();
        typeKey(focus, QStringLiteral("y"));
    }
    QCOMPARE(rows(s->tbStops), 3);
    QCOMPARE(s->tbStatistics->item(0, 0)->text(), QStringLiteral("3"));
    s->tbStops->setFocus();
    s->tbStops->setCurrentIndex(s->tbStops->model()->index(2, 0));
    QTest::keyClick(s->tbStops, Qt::Key_Up);
    QCOMPARE(s->tbStops->currentIndex().row(), 1);

    // Esc hides it; the focus goes back to the control the player came from.
    parts(w).edKey2->setFocus();
    s->tbStops->setFocus(); // as a click on the table gives it
    QTest::keyClick(s->tbStops, Qt::Key_Escape);
    QVERIFY(!s->isVisible());
    QCOMPARE(QApplication::focusWidget(), parts(w).edKey2);
    parts(w).btStart->setFocus();
    typeKey(parts(w).btStart, QStringLiteral("m"));
    QCOMPARE(w.Game().Log().Size(), std::size_t(4));

    // Opened again: the same panel, up to date; its Hide button hides it as Esc does.
    parts(w).mGameStatistics->trigger();
    QCOMPARE(parts(w).fStatistics(w), s);
    QVERIFY(s->isVisible());
    QCOMPARE(rows(s->tbStops), 4);
    s->btHide->click();
    QVERIFY(!s->isVisible());
}

void TestStatistics::statisticsInTheLanguage_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("texts"); // title, first row, last column, the time, the tip's time
    QTest::addColumn<QString>("queenOfHearts");
    QTest::addColumn<QString>("cardTime"); // the first card's paint, in milliseconds since New
    const QString nb(QChar(0x00A0));
    QTest::newRow("English") << QLocale(QLocale::English)
                             << QStringList{"Statistics", "Stops", "Reaction time", "312.4 ms",
                                            "Reaction time 312.4 ms"}
                             << "Queen of hearts" << "0.000";
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany)
                            << QStringList{"Statistik", "Stopps", "Reaktionszeit", "312,4 ms", "Reaktionszeit 312,4 ms"}
                            << "Herz-Dame" << "0,000";
    QTest::newRow("French") << QLocale(QLocale::French, QLocale::France)
                            << QStringList{"Statistiques", "Arrêts", "Temps de réaction", "312,4 ms",
                                           "Temps de réaction 312,4 ms"}
                            << "Dame de cœur" << "0,000";
}

void TestStatistics::statisticsInTheLanguage()
{
    QFETCH(QLocale, locale);
    QFETCH(QStringList, texts);
    QFETCH(QString, queenOfHearts);
    QFETCH(QString, cardTime);
    UseLanguage(locale);
    FakeClock clock;
    TfZelto w;
    TfStatistics *s = openStatistics(w);
    play(w, {{1, OnShow::OtherRank, 312.4}});
    QCOMPARE(s->accessibleName(), texts[0]);
    QCOMPARE(headers(s->tbStatistics, Qt::Vertical)[0], texts[0 + 1]);
    QCOMPARE(headers(s->tbStops, Qt::Horizontal)[6], texts[2]);
    QCOMPARE(column(s->tbStops, 6), QStringList{texts[3]});
    QCOMPARE(parts(w).edEval->accessibleDescription(), texts[4]);
    QCOMPARE(texts::CardText(TCard{2, 12}), queenOfHearts);
    QCOMPARE(column(s->tbCards, 4).first(), cardTime);
    // The copied stops stay in English, whatever the window speaks.
    s->btCopy->click();
    QVERIFY(QApplication::clipboard()->text().startsWith(QStringLiteral("Round\tPlayer number\tPlayer\t")));
    QVERIFY(QApplication::clipboard()->text().endsWith(QStringLiteral("\t312.4\tpaint\n")));
}

// What a screen reader gets: the instruction's text, the card on show by name, the statistics as
// a panel of that name, a chart that counts as the table does and a legend of what is drawn.
void TestStatistics::screenReadersHearWhatIsShown()
{
    FakeClock clock;
    TfZelto w;
    QAccessibleInterface *action = reader(parts(w).stAction);
    QAccessibleInterface *card = reader(parts(w).imCard);
    QCOMPARE(action->text(QAccessible::Description), QStringLiteral("Instruction"));
    QCOMPARE(card->text(QAccessible::Name), QStringLiteral("Card back"));
    QCOMPARE(card->text(QAccessible::Description), QStringLiteral("Card on show"));
    parts(w).btStart->click();
    tick(w); // the target
    QCOMPARE(action->text(QAccessible::Name), QString::fromLatin1(TGame::StartPhaseAction));
    QCOMPARE(card->text(QAccessible::Name), texts::CardText(w.Game().cTarget()));
    tick(w); // the first card of the sequence
    QCOMPARE(action->text(QAccessible::Name), QString::fromLatin1(TGame::SequenceAction));
    QCOMPARE(card->text(QAccessible::Name), texts::CardText(w.Game().cCurrent()));
    QVERIFY(card->text(QAccessible::Name).contains(QStringLiteral(" of ")));

    TfStatistics *s = openStatistics(w);
    QAccessibleInterface *panel = reader(s);
    QCOMPARE(panel->role(), QAccessible::Pane);
    QCOMPARE(panel->text(QAccessible::Name), QStringLiteral("Statistics"));
    QCOMPARE(s->chReactions->legend(), QStringList({"Player 1", "Player 2"})); // no median, no hollow marker

    // Two correct cards and an anticipation: the chart says 2, as the table does.
    play(w, {{1, OnShow::Target, 250.0}, {1, OnShow::Target, 50.0}, {1, OnShow::Target, 350.0}});
    QCOMPARE(s->tbStatistics->item(1, 0)->text(), QStringLiteral("2"));
    QCOMPARE(s->tbStatistics->item(4, 0)->text(), QStringLiteral("1"));
    QCOMPARE(reader(s->chReactions)->text(QAccessible::Description),
             QStringLiteral("Player 1: 2 correct cards, 1 anticipations, median 300.0 ms. "
                            "Player 2: 0 correct cards, 0 anticipations, median -."));
    QCOMPARE(s->chReactions->legend(), QStringList({"Player 1", "median", "Player 2", "hollow: anticipated"}));
}

// Stop by stop only what changed is painted (a new row, a point on the kept plot, the legend when
// the first hollow marker comes): the screen then shows what the window drawn whole shows.
void TestStatistics::whatIsOnScreenIsTheWindowDrawnWhole()
{
    FakeClock clock;
    TfZelto w;
    w.show();
    TfStatistics *s = openStatistics(w);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.resize(1200, 950);
    Script script;
    for (int i = 0; i < 40; ++i) // the first anticipation half way
        script.push_back({1 + i % 2, i % 3 ? OnShow::NotTarget : OnShow::Target, i == 21 ? 60.0 : 250.0 + 7 * i});
    const std::pair<QWidget *, const char *> parts[] = {{s->chReactions, "the chart"},
                                                        {s->tbStops->viewport(), "the stops"},
                                                        {s->tbStatistics->viewport(), "the figures"}};
    for (std::size_t stop = 0; stop < script.size(); ++stop) {
        play(w, {script[stop]});
        QCoreApplication::processEvents(); // the paints of the stops
        const QImage screen = w.screen()->grabWindow(w.winId()).toImage();
        for (const auto &[part, name] : parts) {
            const qreal ratio = screen.devicePixelRatio();
            const QRect area(QPointF(part->mapTo(&w, QPoint()) * ratio).toPoint(),
                             (QSizeF(part->size()) * ratio).toSize());
            const QImage shown = screen.copy(area).convertToFormat(QImage::Format_RGB32);
            const QImage whole = part->grab().toImage().convertToFormat(QImage::Format_RGB32);
            QCOMPARE(shown.size(), whole.size());
            // A gradient drawn in part may round a channel otherwise.
            const int worst = worstChannelDifference(shown, whole);
            QVERIFY2(worst <= 2, qPrintable(QStringLiteral("%1 after %2 stops: a channel off by %3")
                                                .arg(QLatin1String(name))
                                                .arg(stop + 1)
                                                .arg(worst)));
        }
    }
    QVERIFY(s->chReactions->legend().contains(QStringLiteral("hollow: anticipated")));
}

// The result line's text reads on each designed verdict colour (WCAG AA, 4.5:1), also where the
// theme's text is white.
void TestStatistics::verdictsReadInADarkTheme_data()
{
    QTest::addColumn<TBadSuit>("badSuit");
    QTest::addColumn<OnShow>("card");
    QTest::addColumn<QColor>("verdict");
    QTest::addColumn<QColor>("text");
    QTest::newRow("correct card, lime") << TBadSuit::Normal << OnShow::Target << QColor(0x00ff00) << QColor(Qt::black);
    QTest::newRow("half credit, green") << TBadSuit::HalfCredit << OnShow::SameRank << QColor(0x008000)
                                        << QColor(Qt::white);
    QTest::newRow("half debit, yellow") << TBadSuit::HalfDebit << OnShow::SameRank << QColor(0xffff00)
                                        << QColor(Qt::black);
    QTest::newRow("wrong card, red") << TBadSuit::Normal << OnShow::OtherRank << QColor(0xff0000) << QColor(Qt::black);
}

void TestStatistics::verdictsReadInADarkTheme()
{
    QFETCH(TBadSuit, badSuit);
    QFETCH(OnShow, card);
    QFETCH(QColor, verdict);
    QFETCH(QColor, text);
    const ApplicationPalette dark(themePalette(true));
    FakeClock clock;
    TSettings settings;
    settings.badSuit = badSuit;
    TfZelto w(settings);
    play(w, {{1, card, 300.0}});
    const QPalette shown = parts(w).edEval->palette();
    QCOMPARE(shown.color(QPalette::Base), verdict);
    QCOMPARE(shown.color(QPalette::Text), text);
    QVERIFY(toolkit::ContrastRatio(shown.color(QPalette::Text), verdict) >= 4.5);
    // Until the next stop, the field is the theme's again after New.
    parts(w).mGameNew->trigger();
    QCOMPARE(parts(w).edEval->palette().color(QPalette::Text), QColor(Qt::white));
}

// The chart in the palette in use: its plot area in the base colour, the players' colours at
// 3:1 against it at least, and the same after the palette changes under an open window.
void TestStatistics::chartDrawsInThePalette_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

void TestStatistics::chartDrawsInThePalette()
{
    QFETCH(bool, dark);
    const ApplicationPalette theme(themePalette(dark));
    FakeClock clock;
    TfZelto w;
    TfStatistics *s = openStatistics(w);
    play(w, {{1, OnShow::Target, 250.0}, {2, OnShow::Target, 50.0}, {2, OnShow::Target, 420.0}});
    const auto check = [s](const QPalette &p) {
        ReactionChart *chart = s->chReactions;
        QCOMPARE(chart->plotColour(), p.color(QPalette::Base));
        for (std::size_t player = 0; player < 2; ++player)
            QVERIFY2(toolkit::ContrastRatio(chart->seriesColour(player), chart->plotColour()) >= 3.0,
                     qPrintable(chart->seriesColour(player).name()));
        // Just inside the plot area's top right corner, clear of the lines and markers.
        const QImage drawn = chart->grab().toImage();
        QCOMPARE(QColor(drawn.pixel(drawn.width() - 15, 34)), p.color(QPalette::Base));
    };
    check(themePalette(dark));
    QApplication::setPalette(themePalette(!dark));
    QCoreApplication::processEvents(); // the theme's change reaches the widgets as events
    check(themePalette(!dark));
}

// Points added one by one are drawn onto the kept plot; the result is the chart drawn whole,
// also when a point grows the axes and when the palette changes.
void TestStatistics::chartDrawnPointByPointIsTheWholeChart()
{
    // 24 stops of two players: the stop axis grows at 1, 2, ... 6, 8, 10, 15, 20 and 25; between
    // those, and once the slowest time is in, a point is drawn onto the kept plot.
    std::vector<ReactionChart::Point> points[2];
    for (int stop = 1; stop <= 24; ++stop)
        points[stop % 2].push_back({stop, stop % 7 == 0 ? 60.0 : 150.0 + (stop * 37) % 300, stop % 7 == 0});
    ReactionChart byPoint, whole;
    for (ReactionChart *chart : {&byPoint, &whole})
        chart->resize(420, 260);
    byPoint.setSeries(std::vector<ReactionChart::Series>(2));
    byPoint.grab(); // the plot kept, empty
    std::size_t next[2] = {0, 0};
    for (int stop = 1; stop <= 24; ++stop) {
        const std::size_t player = stop % 2;
        const ReactionChart::Point &point = points[player][next[player]++];
        byPoint.addPoint(player, point);
        byPoint.setLabels(player, QStringLiteral("P%1").arg(player), point.ms);
        byPoint.grab(); // drawn as it goes
    }
    std::vector<ReactionChart::Series> series(2);
    for (std::size_t player = 0; player < 2; ++player)
        series[player] = {QStringLiteral("P%1").arg(player), points[player], points[player].back().ms};
    whole.setSeries(series);
    QCOMPARE(byPoint.grab().toImage(), whole.grab().toImage());

    const QPalette dark = themePalette(true);
    byPoint.setPalette(dark);
    whole.setPalette(dark);
    QCOMPARE(byPoint.grab().toImage(), whole.grab().toImage());
}

ZELTO_WINDOW_TEST_MAIN(TestStatistics)

// With the window open, a stop repaints its row, the figures it changed and the chart, not the
// window around them; the scroll bars, when the handle no longer moves (a long log), not at all,
// in a window wide enough for the stops' columns or narrower. They still come and go with the rows.
void TestStatistics::aStopRepaintsOnlyWhatItChanged_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("the columns in full") << 1200;
    QTest::newRow("narrower: scrolled both ways") << 700;
}

void TestStatistics::aStopRepaintsOnlyWhatItChanged()
{
    struct Paints : QObject {
        QStringList painted; // objects, by name or class
        bool eventFilter(QObject *object, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                painted << (object->objectName().isEmpty() ? QString::fromLatin1(object->metaObject()->className())
                                                           : object->objectName());
            return false;
        }
    };
    QFETCH(int, width);
    FakeClock clock;
    TfZelto w;
    w.show();
    TfStatistics *s = openStatistics(w);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.resize(width, 900);
    QScrollBar *bar = s->tbStops->verticalScrollBar();
    QScrollBar *across = s->tbStops->horizontalScrollBar();
    QTRY_VERIFY(!bar->isVisible());
    QTRY_COMPARE(across->isVisible(), width < 1000);
    Script many;
    for (int i = 0; i < 300; ++i)
        many.push_back({1 + i % 2, OnShow::NotTarget, 400.0});
    play(w, many);
    // Whatever the show and the long game left to paint is done first, on a busy machine too.
    {
        Paints settling;
        qApp->installEventFilter(&settling);
        for (int quiet = 0, waited = 0; quiet < 4 && waited < 100; ++waited) {
            const qsizetype before = settling.painted.size();
            QTest::qWait(50);
            quiet = settling.painted.size() == before ? quiet + 1 : 0;
        }
        qApp->removeEventFilter(&settling);
    }
    QVERIFY(bar->isVisible());
    bar->setObjectName(QStringLiteral("stopsScrollBar"));
    across->setObjectName(QStringLiteral("stopsAcross"));

    Paints paints;
    qApp->installEventFilter(&paints);
    play(w, {{1, OnShow::NotTarget, 380.0}});
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::processEvents(); // the stop's own paints
    qApp->removeEventFilter(&paints);
    QCOMPARE(s->tbStatistics->item(0, 0)->text(), QStringLiteral("151"));
    const QString painted = paints.painted.join(u' ');
    QVERIFY2(paints.painted.contains(QStringLiteral("qt_scrollarea_viewport")), qPrintable(painted));
    for (const char *steady : {"fStatistics", "panelScroll", "panelViewport", "tcPages", "tcTables", "tbStops",
                               "stopsScrollBar", "stopsAcross"})
        QVERIFY2(!paints.painted.contains(QLatin1String(steady)), qPrintable(painted));
    // The newest stop in sight, whole, on the range the view would have laid out itself.
    const int last = rows(s->tbStops) - 1;
    QCOMPARE(bar->value(), bar->maximum());
    QVERIFY(s->tbStops->rowViewportPosition(last) + s->tbStops->rowHeight(last) <= s->tbStops->viewport()->height());
    const int maximum = bar->maximum();
    s->tbStops->doItemsLayout();
    QCOMPARE(bar->maximum(), maximum);

    parts(w).mGameNew->trigger();
    QTRY_VERIFY(!bar->isVisible());
}

#include "tst_statistics.moc"
