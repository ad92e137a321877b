// SPDX-License-Identifier: GPL-3.0-or-later
// Long seeded sequences of every user action, in any order, on the real window; after every step
// the window must still agree with itself and with an independent account of the game.
//
// The timer never fires on its own here (the event loop is not run once a sequence starts): the
// test ticks by hand, and a modal box "delivers" ticks as Qt's modal loop would.
//
// Replay a failure with ZELTO_ANYORDER_SEED=<seed> (the message gives it, with the sequence and
// the step); ZELTO_ANYORDER_STEPS sets the steps of one sequence.
#include "deadline.h"
#include "deck.h"
#include "onecharedit.h"
#include "pacingclock.h"
#include "pictures.h"
#include "pictureview.h"
#include "random.h"
#include "tfzelto.h"
#include "windowfixture.h"

#include <QAction>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <map>
#include <optional>
#include <random>
#include <set>

using namespace game;
using namespace toolkit;
using namespace timing;

namespace {
// Each sequence gets a window and a seed of its own. With the default 5000 steps that makes 20 *
// 5000 = 100000 actions in a run.
constexpr int Sequences = 20;

// What the player may type: stop keys, near misses, characters beyond ASCII, control characters.
const QStringList Typed = {
    QStringLiteral("y"),       QStringLiteral("m"),          QStringLiteral("Y"),      QStringLiteral("a"),
    QStringLiteral(" "),       QStringLiteral("~"),          QStringLiteral("\u044F"), QStringLiteral("\u00E9"),
    QStringLiteral("e\u0301"), QStringLiteral("\U0001F600"), QStringLiteral("ab"),     QStringLiteral("\t"),
    QStringLiteral("\r"),      QStringLiteral("\b"),         QStringLiteral("\x1b"),   QStringLiteral("\x01"),
};
// Texts that editKey sets as a whole and inputMethodCommit commits. editKey expects the field to
// hold exactly what was set unless the other player has that key, so a string the key edit refuses
// must not be added here.
const QStringList Keys = {
    QStringLiteral("y"),      QStringLiteral("m"),       QStringLiteral("a"),
    QStringLiteral("Y"),      QStringLiteral(" "),       QStringLiteral("\u044F"),
    QStringLiteral("\u00E9"), QStringLiteral("e\u0301"), QStringLiteral("\U0001F600"),
};
// The empty name is here on purpose: the result line then starts with a bare ": ", which judged
// must still be able to split.
const QStringList Names = {
    QStringLiteral("Player 1"),
    QStringLiteral("Ann"),
    QStringLiteral(""),
    QStringLiteral("\u0416\u0435\u043D\u044F"),
    QStringLiteral("\U0001F600 x"),
};

// One press as realKey sends it; the release carries the same three values. Only the text is
// compared with the stop keys, so a Ctrl or Alt combination needs its modifiers to be told from
// plain typing.
struct Key {
    int code;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

// Real keys a keyboard sends, with the text Qt gives them.
const std::vector<Key> RealKeys = {
    {Qt::Key_Y, Qt::NoModifier, QStringLiteral("y")},
    {Qt::Key_M, Qt::NoModifier, QStringLiteral("m")},
    {Qt::Key_Y, Qt::ShiftModifier, QStringLiteral("Y")},
    {Qt::Key_A, Qt::NoModifier, QStringLiteral("a")},
    {Qt::Key_Space, Qt::NoModifier, QStringLiteral(" ")},
    {Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u044F")},
    {Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\U0001F600")},
    {Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")},
    {Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t")},
    {Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b")},
    {Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b")},
    {Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b")},
    {Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01")},
    {Qt::Key_X, Qt::ControlModifier, QStringLiteral("\x18")},
    {Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16")},
    {Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a")},
    {Qt::Key_Y, Qt::ControlModifier, QStringLiteral("\x19")},
    {Qt::Key_M, Qt::AltModifier, QStringLiteral("m")},
};

// Which of the strings above a stop-key edit may hold: one character as a person sees it, no
// control character ("e" is what Backspace leaves of "e" and an accent). A key edit never holds anything else.
const std::vector<std::pair<QString, bool>> KeyEditAccepts = {
    {QStringLiteral(""), true},
    {QStringLiteral("y"), true},
    {QStringLiteral("m"), true},
    {QStringLiteral("Y"), true},
    {QStringLiteral("a"), true},
    {QStringLiteral(" "), true},
    {QStringLiteral("~"), true},
    {QStringLiteral("\u044F"), true},
    {QStringLiteral("\u00E9"), true},
    {QStringLiteral("e"), true},
    {QStringLiteral("e\u0301"), true},
    {QStringLiteral("\U0001F600"), true},
    {QStringLiteral("ab"), false},
    {QStringLiteral("\t"), false},
    {QStringLiteral("\r"), false},
    {QStringLiteral("\b"), false},
    {QStringLiteral("\x1b"), false},
    {QStringLiteral("\x01"), false},
    {QStringLiteral("\U0001F600 x"), false},
};

// The strings are compared exactly, with no normalisation, so the one-character and the
// two-character form of the same accented letter need a row each.
std::optional<bool> keyEditAccepts(const QString &text)
{
    for (const auto &[known, accepted] : KeyEditAccepts)
        if (known == text)
            return accepted;
    // An unknown string is neither accepted nor refused. checkInvariants asks for "== true", which
    // an empty optional fails, so a text missing from the table shows up as a failure and does not
    // slip through.
    return std::nullopt;
}

// What a stop must bring. The verdict has to match, letter for letter, the text between the
// player's name and " - Score = " in the result line.
struct Expected {
    QString verdict;
    qint64 points;
};

// The points of a stop under each pair of scoring rules: on the target, on a card of its rank and
// another suit, on any other card (also before the first card of a round).
struct PointsRow {
    TWrongCard wrongCard;
    TBadSuit badSuit;
    qint64 target, sameRank, other;
};
// The results are written out and not calculated, so that the test does not repeat a formula of
// the game. Two wrong-card rules times three suit rules give the six rows; judge uses the row it
// finds without a check, so a new rule in the menu needs its rows here.
constexpr PointsRow Points[] = {
    {TWrongCard::Simple, TBadSuit::Normal, 10, -10, -10},    {TWrongCard::Simple, TBadSuit::HalfDebit, 10, -5, -10},
    {TWrongCard::Simple, TBadSuit::HalfCredit, 10, 5, -10},  {TWrongCard::Double, TBadSuit::Normal, 10, -20, -20},
    {TWrongCard::Double, TBadSuit::HalfDebit, 10, -10, -20}, {TWrongCard::Double, TBadSuit::HalfCredit, 10, 5, -20},
};

// Judges a stop from the rules alone. Example: under Double and HalfDebit, with the target of suit
// 2 and rank 7, a shown card of suit 0 and rank 7 gives -10, and one of suit 0 and rank 8 gives
// -20.
Expected judge(TCard shown, TCard target, TWrongCard wrongCard, TBadSuit badSuit)
{
    const PointsRow *row = std::find_if(std::begin(Points), std::end(Points), [&](const PointsRow &r) {
        return r.wrongCard == wrongCard && r.badSuit == badSuit;
    });
    // Real cards have ranks 1 to 13, so rank 0 cannot be one. Without this test an empty card
    // compared with an equally empty target would count as correct.
    const bool nothingShown = shown.Suit == 0 && shown.Rank == 0; // before the first card of a round
    // The full match has to come before the test of the rank alone, because the target itself also
    // has the target's rank.
    if (!nothingShown && shown.Suit == target.Suit && shown.Rank == target.Rank)
        return {QStringLiteral("Correct card"), row->target};
    if (!nothingShown && shown.Rank == target.Rank)
        return {QStringLiteral("Correct rank, but wrong suit"), row->sameRank};
    return {QStringLiteral("Wrong card"), row->other};
}

} // namespace

// One sequence of actions on one window, with its own account of what the window must show.
class Sequence {
public:
    // The QVERIFY below leaves only this constructor when it fails, and the spy is then still
    // empty. The caller must therefore look at QTest::currentTestFailed() before it calls run.
    Sequence(quint32 seed, const QString &where) : rng(seed), where(where)
    {
        // The reference images are read now, while all the pictures are in place; breakPicture
        // takes files away later. They pass through asShown like the picture on show, so that the
        // two can be compared directly.
        for (int n = FirstFacePictureNumber; n <= BackPictureNumber; ++n)
            if (n <= LastFacePictureNumber || n == BackPictureNumber)
                faces[n] = asShown(QPixmap::fromImage(QImage(QString::fromStdString(PicturePath(n)))));
        boxes.during = [this] { ticksInsideABox(); };
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w)); // the last time the event loop runs
        // Two sources of chance start from the one seed: rng picks the actions, and this call
        // seeds the program's own random numbers. Both are needed for a replay.
        RandSeed(seed);
        // The spy is created last, so that it counts no timeout from the wait for the window. From
        // here on each timeout must come from a tick by hand.
        spy.emplace(parts(w).tiZelto, &PacingClock::timeout);
    }

    // The first failed check, empty while all is well. Once it is set, run stops after the current
    // step, so step and action still belong to the failure.
    QString failure;
    int step = 0;
    QString action;
    // Counts by the label the action gave itself, such as "click Start". The test later adds these
    // up by their first word.
    std::map<QString, int> done;
    std::map<QString, int> outcomes; // what the sequence got to see

    void run(int steps)
    {
        for (step = 1; step <= steps && failure.isEmpty(); ++step) {
            oneAction();
            // Counted after the action, because only the action itself sets the label.
            ++done[action];
            checkInvariants();
        }
    }

    const std::vector<ShownMessage> &shownBoxes() const { return boxes.shown; }

private:
    // Members are built in this order and destroyed in reverse, so the folder and the message
    // recorder exist before the window and outlive it. Keep them above w.
    ScratchFolder folder;
    RecordedMessages boxes;
    TfZelto w;
    std::mt19937 rng;
    QString where;
    // Optional because it can only be attached once the window is up; see the constructor.
    std::optional<QSignalSpy> spy;
    std::map<int, QImage> faces;
    // Numbers of the pictures taken away one by one. This is kept apart from folderAway, which
    // makes every picture unavailable at once; isBroken joins the two.
    std::set<int> broken;
    bool folderAway = false;

    // The independent account.
    TWrongCard wrongCard = TWrongCard::Double;
    // The starting values of this account must equal the settings a fresh window starts with,
    // since nothing is read from the window to set them. The scoring rules and the interval count
    // from the next stop or tick, without a New.
    TBadSuit badSuit = TBadSuit::Normal;
    int interval = 500;
    // What the menu says, as opposed to players, which is the game being played. The menu's choice
    // of players and opponent takes effect in newGame only.
    bool onePlayerChecked = false;
    int players = 2;
    int opponentChecked = 0; // 0 a person, else the computer's level from 1
    QString computer;        // the name of the computer in seat 2 since New; empty for a person
    // The sums add up the points read from the result lines, and checkInvariants compares them
    // with the score fields. A line and a score that disagree are caught even when each looks
    // right alone.
    qint64 sum1 = 0;
    qint64 sum2 = 0;
    // Picture failures that must have been reported since the sequence began. checkInvariants
    // holds this against the error boxes really shown.
    std::size_t reports = 0;
    int insideBox = 0;

    // Gives 0 to n - 1, so n must be at least 1. The standard leaves the method of
    // uniform_int_distribution to the library, so a seed is sure to give the same sequence only
    // with the same standard library.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    template <typename T> const T &pickOf(const QList<T> &list) { return list.at(pick(int(list.size()))); }

    // Keeps the first failure only, since later ones in the same step may merely follow from it. A
    // failing check does not leave the caller; the result is returned for callers that cannot
    // sensibly go on.
    bool check(bool ok, const QString &what)
    {
        if (!ok && failure.isEmpty())
            failure = QStringLiteral("%1, step %2 (%3): %4").arg(where).arg(step).arg(action, what);
        return ok;
    }

    bool isBroken(int number) const { return folderAway || broken.count(number) > 0; }
    // Counts over the whole sequence. The caption tells these reports from the other boxes, such
    // as the one headed "Player keys".
    std::size_t reportsShown() const
    {
        std::size_t n = 0;
        for (const ShownMessage &box : boxes.shown)
            n += box.kind == MessageKind::Error && box.caption == w.windowTitle();
        return n;
    }

    void oneAction()
    {
        // The bounds are cumulative, so the gap to the previous bound is the weight in percent: a
        // roll of 43 or 44 starts a new game, which is 2 in 100. Pictures are mended four times as
        // often as they are broken (4 against 1), so that rounds get far enough to be judged.
        const int roll = pick(100);
        if (roll < 30)
            tick();
        else if (roll < 35)
            computerPress();
        else if (roll < 43)
            clickStart();
        else if (roll < 45)
            newGame();
        else if (roll < 50)
            setting();
        else if (roll < 63)
            previewedText();
        else if (roll < 78)
            realKey();
        else if (roll < 82)
            inputMethodCommit();
        else if (roll < 86)
            focusSomewhere();
        else if (roll < 91)
            editKey();
        else if (roll < 93)
            editName();
        else if (roll < 95)
            helpOrAbout();
        else if (roll < 96)
            breakPicture();
        else
            mendPicture();
    }

    // A modal box's event loop goes on delivering the ticks of a running timer.
    void ticksInsideABox()
    {
        // A tick in here could lead to another box and so back to this function. At most three
        // levels are entered; the next one returns at once.
        if (insideBox > 2)
            return;
        ++insideBox;
        const QString outer = action;
        // Up to three ticks. The timer is asked again before each one, because a tick that fails
        // to show its picture pauses the round, and a stopped timer delivers nothing more.
        for (int n = pick(4); n > 0 && parts(w).tiZelto->isActive(); --n) {
            action = outer + QStringLiteral(" > tick inside a box");
            tick();
        }
        // The label goes back to the outer action, so that run counts the step under that action
        // and later checks name it.
        action = outer;
        --insideBox;
    }

    void tick()
    {
        if (insideBox == 0)
            action = QStringLiteral("tick");
        // Everything is copied before the tick, since the checks below compare the state after it
        // with the state before.
        const bool active = parts(w).tiZelto->isActive();
        const std::string phase = w.Game().sPhase();
        const int pos = w.Game().iCardPos();
        const TCard current = w.Game().cCurrent();
        const TCard target = w.Game().cTarget();
        const TDeck deck = w.Game().aDeck();
        const QImage before = asShown(parts(w).imCard->picture());
        ::tick(w);
        // The tick by hand is the one timeout expected; one more is the timer firing on its own.
        check(spy->size() == 1, QStringLiteral("the timer fired on its own"));
        // Emptied after each tick by hand, which is why checkInvariants can demand an empty spy at
        // the end of a step.
        spy->clear();
        // The tick by hand reaches the window even when the timer is stopped. It must then be
        // ignored.
        if (!active) {
            check(w.Game().iCardPos() == pos && w.Game().sPhase() == phase && w.Game().cCurrent() == current,
                  QStringLiteral("a tick of a stopped timer changed the round"));
            return;
        }
        if (phase == "start") {
            // Still in "start" after a tick means that the target did not appear. This is only
            // allowed when some picture is missing.
            if (w.Game().sPhase() == "start") {
                // The drawn target could not be shown: the round is as it was before the tick.
                check(folderAway || !broken.empty(), QStringLiteral("the target tick failed with every picture there"));
                check(w.Game().cTarget() == target && w.Game().aDeck() == deck,
                      QStringLiteral("a target that failed to show changed the round"));
                paused(before, CardPictureNumber(target));
                return;
            }
            const int number = CardPictureNumber(w.Game().cTarget());
            check(!isBroken(number), QStringLiteral("a broken target was taken as shown"));
            // The target itself takes no place in the sequence: the next tick shows the card at
            // position 1.
            check(w.Game().sPhase() == "seq" && w.Game().iCardPos() == 1,
                  QStringLiteral("the target tick left no sequence"));
            // Otherwise the first card of the sequence would be the target again, straight after
            // it was shown.
            check(!(w.Game().aDeck()[1] == w.Game().cTarget()), QStringLiteral("the target was not hidden"));
            check(asShown(parts(w).imCard->picture()) == faces[number], QStringLiteral("the target is not on show"));
            check(
                parts(w).tiZelto->interval() == 2 * interval,
                QStringLiteral("the target stays %1 ms, not twice %2").arg(parts(w).tiZelto->interval()).arg(interval));
        } else {
            // Position 53 means that card 52 was the last one shown, so the tick goes back to card
            // 1 and leaves 2 as the next position. Position 52 still shows card 52 and leaves 53.
            const int shownPos = pos > TDeck::Size ? 1 : pos;
            const TCard card = w.Game().aDeck()[shownPos];
            const int number = CardPictureNumber(card);
            if (isBroken(number)) {
                paused(before, number);
                // The wrap counts even when the card fails: from 53 the position must now be 1,
                // not 53 and not 2. The same card is thus the next one due after Resume.
                check(w.Game().cCurrent() == current && w.Game().iCardPos() == shownPos,
                      QStringLiteral("a card that failed to show was taken as shown"));
                return;
            }
            check(w.Game().cCurrent() == card && w.Game().iCardPos() == shownPos + 1,
                  QStringLiteral("the sequence did not move on by one card (position %1 -> %2)")
                      .arg(pos)
                      .arg(w.Game().iCardPos()));
            check(asShown(parts(w).imCard->picture()) == faces[number], QStringLiteral("the card is not on show"));
            // The interval set in the menu is taken up by the tick, so after a change from 500 to
            // 250 the card already on show keeps its 500 ms and the next one gets 250.
            check(parts(w).tiZelto->interval() == interval,
                  QStringLiteral("a card stays %1 ms, not %2").arg(parts(w).tiZelto->interval()).arg(interval));
        }
        check(parts(w).btStart->text() == QLatin1String("Pause") && parts(w).tiZelto->isActive(),
              QStringLiteral("a good tick stopped the round"));
    }

    // The shared checks for a tick whose picture could not be shown. It counts the expected report
    // first, as the comparison at its end and the one in checkInvariants both rely on that count.
    void paused(const QImage &before, int number)
    {
        ++reports;
        ++outcomes[insideBox > 0 ? QStringLiteral("failure inside a box") : QStringLiteral("failure")];
        check(parts(w).btStart->text() == QLatin1String("Resume") && !parts(w).tiZelto->isActive() &&
                  !w.Game().bRunning(),
              QStringLiteral("a failing tick did not pause the round"));
        check(asShown(parts(w).imCard->picture()) == before,
              QStringLiteral("a picture that failed changed the one on show"));
        // Inside a box the report waits for the box to close; the step's end checks it.
        if (insideBox == 0)
            check(reportsShown() == reports, QStringLiteral("the failure of %1.png was not reported").arg(number));
    }

    void clickStart()
    {
        action = QStringLiteral("click ") + parts(w).btStart->text();
        // The caption decides what the click means, so it has to be read before the click changes
        // it.
        const QString before = parts(w).btStart->text();
        parts(w).btStart->click();
        const QString after = parts(w).btStart->text();
        if (before == QLatin1String("Pause")) {
            check(after == QLatin1String("Resume"), QStringLiteral("Pause gave ") + after);
            return;
        }
        // Start and Resume both lead to Pause and clear the result line. Only Start begins a new
        // round, with an interval of 1 ms so that the target tick follows almost at once.
        check(after == QLatin1String("Pause"), before + QStringLiteral(" gave ") + after);
        check(parts(w).edEval->text().isEmpty(), QStringLiteral("the result line stayed"));
        if (before == QLatin1String("Start"))
            check(w.Game().sPhase() == "start" && parts(w).tiZelto->interval() == 1, QStringLiteral("no new round"));
    }

    void newGame()
    {
        action = QStringLiteral("New");
        parts(w).mGameNew->trigger();
        // Here the menu's choices become the game in play. A computer only sits in seat 2 of a
        // two-player game: level 2 gives "Computer (average)", while level 0 or a one-player game
        // gives an empty name.
        players = onePlayerChecked ? 1 : 2;
        static const QString computers[] = {QString(), QStringLiteral("Computer (beginner)"),
                                            QStringLiteral("Computer (average)"), QStringLiteral("Computer (good)"),
                                            QStringLiteral("Computer (expert)")};
        computer = players == 2 ? computers[opponentChecked] : QString();
        sum1 = sum2 = 0;
        // A missing card back is one more failure to report, and there is then no picture to
        // compare.
        if (isBroken(BackPictureNumber))
            ++reports;
        else
            check(asShown(parts(w).imCard->picture()) == faces[BackPictureNumber], QStringLiteral("no card back"));
        check(parts(w).btStart->text() == QLatin1String("Start") && parts(w).edEval->text().isEmpty(),
              QStringLiteral("New left a round or a result line"));
        check(parts(w).edKey2->isHidden() == (players == 1), QStringLiteral("the second column shows for one player"));
        if (!computer.isEmpty())
            check(parts(w).edName2->text() == computer,
                  QStringLiteral("the computer is named ") + parts(w).edName2->text());
    }

    // The computer's press, when one is due, as its deadline delivers it.
    void computerPress()
    {
        action = QStringLiteral("computer press");
        const bool due = parts(w).tiOpponent->isActive();
        const bool running = w.Game().bRunning();
        // Worked out before the press, because a correct stop ends the round and the state it was
        // judged by may be gone.
        const Expected expected = judge(w.Game().cCurrent(), w.Game().cTarget(), wrongCard, badSuit);
        const QString evalBefore = parts(w).edEval->text();
        // The helper says whether it delivered a press; that must agree with the opponent's timer
        // having been active.
        check(::computerPress(w) == due, QStringLiteral("the press seam disagrees"));
        if (!due) {
            check(parts(w).edEval->text() == evalBefore, QStringLiteral("no press, and the result line changed"));
            return;
        }
        check(!computer.isEmpty() && running, QStringLiteral("a press due without a computer or a round"));
        ++outcomes[QStringLiteral("stop of the computer")];
        judged(false, computer, expected);
    }

    void setting()
    {
        // A menu item together with what choosing it does to the independent account.
        struct Item {
            QAction *item;
            std::function<void()> model;
        };
        const std::vector<Item> items = {
            {parts(w).mSettingsPlayers1,
             [this] {
                 onePlayerChecked = true;
                 opponentChecked = 0;
             }},
            {parts(w).mSettingsPlayers2, [this] { onePlayerChecked = false; }},
            {parts(w).mSettingsOpponentPerson, [this] { opponentChecked = 0; }},
            {parts(w).mSettingsOpponentBeginner, [this] { computerChecked(1); }},
            {parts(w).mSettingsOpponentAverage, [this] { computerChecked(2); }},
            {parts(w).mSettingsOpponentGood, [this] { computerChecked(3); }},
            {parts(w).mSettingsOpponentExpert, [this] { computerChecked(4); }},
            {parts(w).mSettingsWrongCardSimple, [this] { wrongCard = TWrongCard::Simple; }},
            {parts(w).mSettingsWrongCardDouble, [this] { wrongCard = TWrongCard::Double; }},
            {parts(w).mSettingsBadSuitNormal, [this] { badSuit = TBadSuit::Normal; }},
            {parts(w).mSettingsBadSuitHalfDebit, [this] { badSuit = TBadSuit::HalfDebit; }},
            {parts(w).mSettingsBadSuitHalfCredit, [this] { badSuit = TBadSuit::HalfCredit; }},
            {parts(w).mSettingsTime25, [this] { interval = 250; }},
            {parts(w).mSettingsTime50, [this] { interval = 500; }},
            {parts(w).mSettingsTime100, [this] { interval = 1000; }},
            {parts(w).mSettingsTime200, [this] { interval = 2000; }},
        };
        // All the items are equally likely, including one that is already chosen; choosing it
        // again must leave its check mark in place.
        const Item &chosen = items[std::size_t(pick(int(items.size())))];
        action = QStringLiteral("setting ") + chosen.item->text();
        const bool wasActive = parts(w).tiZelto->isActive();
        const int wasInterval = parts(w).tiZelto->interval();
        chosen.item->trigger();
        chosen.model();
        check(chosen.item->isChecked(), QStringLiteral("the chosen item carries no check mark"));
        // A setting must not cut short or stretch the card on show, nor start or stop the round.
        check(parts(w).tiZelto->isActive() == wasActive && parts(w).tiZelto->interval() == wasInterval,
              QStringLiteral("a setting touched the round's timer"));
    }

    void computerChecked(int level)
    {
        // Choosing a computer opponent implies two players, just as choosing one player sets the
        // opponent back to a person. Both wait for New before they change the game.
        opponentChecked = level;
        onePlayerChecked = false;
    }

    // Whatever is typed: a press of a stop key during a round scores, once; nothing else does.
    template <typename Deliver> void typed(const QString &text, bool previewed, Deliver deliver)
    {
        // Keys, names and expected result are all taken before the delivery, since the text may
        // land in a key or name field and a correct stop ends the round.
        const QString key1 = parts(w).edKey1->text();
        const QString key2 = parts(w).edKey2->text();
        const QString name1 = parts(w).edName1->text();
        const QString name2 = parts(w).edName2->text();
        // The test for an empty text matters: a cleared key field holds "", which would otherwise
        // match an empty text. A text that is not previewed, such as Alt+M with its "m", never
        // scores even if "m" is a stop key.
        const bool scores = previewed && w.Game().bRunning() && !text.isEmpty() && (text == key1 || text == key2);
        const Expected expected = judge(w.Game().cCurrent(), w.Game().cTarget(), wrongCard, badSuit);
        const QString evalBefore = parts(w).edEval->text();
        const qint64 score1 = sum1;
        const qint64 score2 = sum2;
        deliver();
        if (!scores) {
            check(parts(w).edEval->text() == evalBefore || insideBox > 0,
                  QStringLiteral("\"%1\" changed the result line").arg(text));
            check(parts(w).edScore1->text() == QString::number(score1) &&
                      parts(w).edScore2->text() == QString::number(score2),
                  QStringLiteral("\"%1\" changed a score").arg(text));
            return;
        }
        const bool first = text == key1;
        judged(first, first ? name1 : name2, expected);
    }

    // A stop was judged: the result line names its player, and says what the card is worth.
    void judged(bool first, const QString &name, const Expected &expected)
    {
        // The whole line is in the field's tip; the field may shorten the name, never the verdict.
        const QString line = wholeResultLine(w);
        const QString prefix = name + QStringLiteral(": ");
        // From the end of the name on, the shown text must equal the whole line: for "Ann: Wrong
        // card - Score = -20" it has to end in ": Wrong card - Score = -20", however the name is
        // shortened.
        check(parts(w).edEval->text().endsWith(line.mid(name.size())),
              QStringLiteral("shown \"%1\"").arg(parts(w).edEval->text()));
        const QString middle = QStringLiteral(" - Score = ");
        // Searched from the end, so that a name containing the same words cannot be taken for the
        // divider.
        const qsizetype at = line.lastIndexOf(middle);
        if (!check(line.startsWith(prefix) && at >= prefix.size(), QStringLiteral("result line \"%1\"").arg(line)))
            return;
        // In "Ann: Wrong card - Score = -20" the prefix has 5 characters and the divider starts at
        // 15, so the verdict is the 10 characters from 5. The divider is 11 long, so the points
        // start at 26.
        const QString verdict = line.mid(prefix.size(), at - prefix.size());
        const QString pointsText = line.mid(at + middle.size());
        bool number = false;
        const qint64 points = pointsText.toLongLong(&number);
        // Gains must carry a plus sign and losses must not: "+10" and "-20" pass, "10" fails.
        check(number && (points > 0) == pointsText.startsWith(u'+'), QStringLiteral("points \"%1\"").arg(pointsText));
        check(verdict == expected.verdict && points == expected.points,
              QStringLiteral("\"%1\": expected %2 %3").arg(line, expected.verdict).arg(expected.points));
        (first ? sum1 : sum2) += points;
        ++outcomes[verdict];
        // Only the target is worth 10 points; the best any other card brings is 5. So 10
        // identifies the stop that must end the round.
        if (points == 10)
            check(parts(w).btStart->text() == QLatin1String("Start") && !parts(w).tiZelto->isActive(),
                  QStringLiteral("a correct card left the round running"));
    }

    void previewedText()
    {
        // Two times in five a real stop key is used, so that enough presses score. If that field
        // happens to be empty, the text is empty too and typed expects no effect.
        const QString text = pick(5) < 2 ? aStopKey() : pickOf(Typed);
        action = QStringLiteral("typed \"%1\"").arg(text);
        typed(text, true, [&] { press(w, text); });
    }

    QString aStopKey() { return (pick(2) ? parts(w).edKey1 : parts(w).edKey2)->text(); }

    QWidget *focused() { return QApplication::focusWidget() ? QApplication::focusWidget() : parts(w).btStart; }

    void realKey()
    {
        const Key stopKey{Qt::Key_unknown, Qt::NoModifier, aStopKey()};
        const Key &key = pick(5) < 2 ? stopKey : RealKeys[std::size_t(pick(int(RealKeys.size())))];
        QWidget *target = focused();
        action = QStringLiteral("key \"%1\" (modifiers %2) to %3")
                     .arg(key.text)
                     .arg(int(key.modifiers))
                     .arg(target->objectName());
        // Shift is left out on purpose: Shift+Y is ordinary typing of "Y", which may be a stop
        // key.
        const bool command = key.modifiers & (Qt::ControlModifier | Qt::AltModifier);
        typed(key.text, !command, [&] {
            QKeyEvent press(QEvent::KeyPress, key.code, key.modifiers, key.text);
            QApplication::sendEvent(target, &press);
        });
        // Sent only after typed has made its checks. A focused button clicks when Space is
        // released, and a click on Start or Resume clears the result line, which would look like
        // an effect of the press. The focus is asked for again, as the press may have moved it.
        QKeyEvent release(QEvent::KeyRelease, key.code, key.modifiers, key.text);
        QApplication::sendEvent(focused(), &release);
    }

    void inputMethodCommit()
    {
        auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        // A commit needs a text field to go to; without one the step moves the focus instead.
        if (!edit) {
            focusSomewhere();
            return;
        }
        const QString &text = pickOf(Keys);
        action = QStringLiteral("commit \"%1\" to %2").arg(text, edit->objectName());
        // A committed text has to score by the same rules as a typed one.
        typed(text, true, [&] {
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QApplication::sendEvent(edit, &commit);
        });
    }

    void focusSomewhere()
    {
        const QList<QWidget *> stops = {parts(w).btStart, parts(w).edName1, parts(w).edKey1, parts(w).edName2,
                                        parts(w).edKey2};
        QWidget *target = pickOf(stops);
        action = QStringLiteral("focus ") + target->objectName();
        // In a one-player game the second column is hidden and the focus stays where it was. Focus
        // by Tab makes a line edit select its text, so the next character typed replaces the old
        // one.
        if (target->isVisible())
            target->setFocus(Qt::TabFocusReason);
    }

    void editKey()
    {
        OneCharEdit *edit = pick(2) ? parts(w).edKey1 : parts(w).edKey2;
        const QString text = pick(4) ? pickOf(Keys) : QString();
        action = QStringLiteral("%1 := \"%2\"").arg(edit->objectName(), text);
        // QLineEdit::setText also works on a read-only field, so without this return the test
        // would itself write into the computer's column.
        if (edit->isReadOnly()) // the computer's: nobody can type there
            return;
        const QString other = (edit == parts(w).edKey1 ? parts(w).edKey2 : parts(w).edKey1)->text();
        const std::size_t boxesBefore = boxes.shown.size();
        if (text.isEmpty() && pick(2))
            edit->clear();
        else
            edit->setText(text);
        // A key is refused when the other player already has it. Two empty fields are no clash.
        const bool refused = !text.isEmpty() && text == other;
        if (refused || (edit == parts(w).edKey2 && players == 1))
            check(edit->text().isEmpty(), QStringLiteral("a refused key stayed"));
        else
            check(edit->text() == text, QStringLiteral("a good key was not taken"));
        // Only the first box since the edit is looked at, because ticks delivered while it is open
        // may cause further boxes after it.
        const bool keyBox =
            boxes.shown.size() > boxesBefore && boxes.shown[boxesBefore].caption == QLatin1String("Player keys");
        // In a one-player game the second key is emptied without a word, so no box may appear for
        // it.
        check(keyBox == (refused && !(edit == parts(w).edKey2 && players == 1)),
              QStringLiteral("the key check box was wrong"));
    }

    void editName()
    {
        QLineEdit *edit = pick(2) ? parts(w).edName1 : parts(w).edName2;
        const QString &text = pickOf(Names);
        action = QStringLiteral("%1 := \"%2\"").arg(edit->objectName(), text);
        if (!edit->isReadOnly())
            edit->setText(text);
    }

    void helpOrAbout()
    {
        QAction *item = pick(2) ? parts(w).mHelpHelp : parts(w).mHelpAbout;
        action = item->text();
        const std::size_t before = boxes.shown.size();
        item->trigger();
        check(boxes.shown.size() > before && boxes.shown[before].kind == MessageKind::Information,
              QStringLiteral("no information box"));
    }

    void breakPicture()
    {
        if (pick(10) == 0 && !folderAway) {
            action = QStringLiteral("take the card folder away");
            folderAway = QDir(folder.path()).rename(QStringLiteral("cmagedeck"), QStringLiteral("cmagedeck.away"));
            check(folderAway, QStringLiteral("could not move the folder"));
            return;
        }
        const int number = pick(8) == 0 ? BackPictureNumber : FirstFacePictureNumber + pick(TDeck::Size);
        action = QStringLiteral("take %1.png away").arg(number);
        // Nothing is left to remove if the picture is already gone or the whole folder has been
        // moved.
        if (folderAway || broken.count(number))
            return;
        folder.remove(number);
        broken.insert(number);
    }

    void mendPicture()
    {
        action = QStringLiteral("put the pictures back");
        // A successful rename clears the flag; a failed one leaves it set, so the account goes on
        // expecting failures. The folder comes back before single pictures are restored.
        if (folderAway)
            folderAway = !QDir(folder.path()).rename(QStringLiteral("cmagedeck.away"), QStringLiteral("cmagedeck"));
        for (int number : broken)
            folder.restore(number);
        broken.clear();
    }

    void checkInvariants()
    {
        const QString caption = parts(w).btStart->text();
        check(caption == QLatin1String("Start") || caption == QLatin1String("Pause") ||
                  caption == QLatin1String("Resume"),
              QStringLiteral("caption \"%1\"").arg(caption));
        // The caption, the timer and the game each hold their own idea of whether a round runs;
        // Pause is the one caption under which the other two must say yes.
        const bool pause = caption == QLatin1String("Pause");
        check(parts(w).tiZelto->isActive() == pause && w.Game().bRunning() == pause,
              QStringLiteral("caption \"%1\", timer %2, running %3")
                  .arg(caption)
                  .arg(parts(w).tiZelto->isActive())
                  .arg(w.Game().bRunning()));
        check(spy->isEmpty(), QStringLiteral("the timer fired on its own"));

        // There are 4 suits of 13 ranks, 52 possible cards, and the deck has 52 positions counted
        // from 1. If every card is valid and no two are alike, each card is there exactly once.
        std::set<std::pair<std::uint32_t, std::int32_t>> cards;
        for (int pos = 1; pos <= TDeck::Size; ++pos) {
            const TCard c = w.Game().aDeck()[pos];
            check(c.Suit <= 3 && c.Rank >= 1 && c.Rank <= 13, QStringLiteral("no card at %1").arg(pos));
            cards.insert({c.Suit, c.Rank});
        }
        check(cards.size() == std::size_t(TDeck::Size), QStringLiteral("the deck is no permutation of the cards"));
        // The next position: 0 before the first round; in a sequence 1..53, where 53 means "after 52".
        const int pos = w.Game().iCardPos();
        check(w.Game().sPhase() == "seq" ? pos >= 1 && pos <= TDeck::Size + 1 : pos >= 0 && pos <= TDeck::Size + 1,
              QStringLiteral("next position %1").arg(pos));

        check(parts(w).edScore1->text() == QString::number(sum1) && parts(w).edScore2->text() == QString::number(sum2),
              QStringLiteral("scores %1 and %2, result lines add up to %3 and %4")
                  .arg(parts(w).edScore1->text(), parts(w).edScore2->text())
                  .arg(sum1)
                  .arg(sum2));
        check(boxes.maxOpen <= 1, QStringLiteral("%1 boxes open at once").arg(boxes.maxOpen));
        // Checked at the end of the step, when reports held back by an open box must have been
        // shown as well.
        check(reportsShown() == reports,
              QStringLiteral("%1 error reports for %2 failures").arg(reportsShown()).arg(reports));

        for (const OneCharEdit *edit : {parts(w).edKey1, parts(w).edKey2}) {
            const QString key = edit->text();
            // Holds after every step, whichever way the text got in: typed, committed, set by the
            // program or cut by Backspace.
            check(keyEditAccepts(key) == true, QStringLiteral("key \"%1\"").arg(key));
        }
        check(parts(w).edKey1->text().isEmpty() || parts(w).edKey1->text() != parts(w).edKey2->text(),
              QStringLiteral("both keys alike"));
        if (players == 1)
            check(parts(w).edKey2->text().isEmpty() && parts(w).edKey2->isHidden(),
                  QStringLiteral("a second key in a one-player game"));
        // With a computer in seat 2 its name and key are fixed, and the key is empty so that no
        // typed text can press for it. With a person both fields must be open to editing.
        check(computer.isEmpty() ? !parts(w).edName2->isReadOnly() && !parts(w).edKey2->isReadOnly()
                                 : parts(w).edName2->isReadOnly() && parts(w).edKey2->isReadOnly() &&
                                       parts(w).edKey2->text().isEmpty() && parts(w).edName2->text() == computer,
              QStringLiteral("the second column is not the computer's own"));
        check(!parts(w).tiOpponent->isActive() || (pause && !computer.isEmpty()),
              QStringLiteral("a computer's press is due outside a round"));
    }
};

// Qt Test runs the slots in the order they are declared, so a gap in the key table is named by the
// first test before the long sequences can trip over it.
class TestAnyOrder : public QObject {
    Q_OBJECT

private slots:
    void keyTableKnowsEveryStringTried();
    void everyOrderOfActionsKeepsTheGameWhole();
};

void TestAnyOrder::keyTableKnowsEveryStringTried()
{
    for (const QStringList *list : {&Typed, &Keys})
        for (const QString &text : *list)
            QVERIFY2(keyEditAccepts(text).has_value(), qPrintable(text));
}

void TestAnyOrder::everyOrderOfActionsKeepsTheGameWhole()
{
    bool given = false;
    // If the variable is unset or is no number, given becomes false and the fixed default seed is
    // used, so ordinary runs all try the same sequences.
    const quint32 seed = qEnvironmentVariable("ZELTO_ANYORDER_SEED").toUInt(&given);
    const quint32 base = given ? seed : 20190801u;
    bool stepsGiven = false;
    // A very small number of steps can make the check for missing outcomes at the end fail,
    // although nothing is wrong with the window.
    const int stepsSet = qEnvironmentVariableIntValue("ZELTO_ANYORDER_STEPS", &stepsGiven);
    const int steps = stepsGiven ? stepsSet : 5000;

    std::map<QString, int> total;
    std::map<QString, int> seen;
    for (int i = 0; i < Sequences; ++i) {
        const QString where = QStringLiteral("ZELTO_ANYORDER_SEED=%1, sequence %2").arg(base).arg(i);
        // The seeds are spaced apart from the base, and unsigned arithmetic simply wraps round.
        // The message names the base and not the sequence's own seed, so a replay runs the earlier
        // sequences again before it reaches the failing one.
        Sequence sequence(base + quint32(i) * 7919u, where);
        if (QTest::currentTestFailed())
            return;
        sequence.run(steps);
        QVERIFY2(sequence.failure.isEmpty(), qPrintable(sequence.failure));
        // Grouped by the first word: "click Start" and "click Resume" both count as "click".
        for (const auto &[name, count] : sequence.done)
            total[name.section(u' ', 0, 0)] += count;
        for (const auto &[name, count] : sequence.outcomes)
            seen[name] += count;
        // Box captions go into the same table as the outcomes, since the check below asks for both
        // kinds, such as "Player keys" and "Wrong card".
        for (const ShownMessage &box : sequence.shownBoxes())
            ++seen[box.caption];
    }
    // Every outcome came up, so none of the checks above went untried.
    for (const char *outcome : {"Correct card", "Correct rank, but wrong suit", "Wrong card", "failure",
                                "failure inside a box", "Player keys", "Card reaction game", "stop of the computer"})
        QVERIFY2(seen[QString::fromLatin1(outcome)] > 0, outcome);
    QString summary;
    for (const auto &[name, count] : total)
        summary += QStringLiteral("%1 %2; ").arg(name).arg(count);
    for (const auto &[name, count] : seen)
        summary += QStringLiteral("\"%1\" %2; ").arg(name).arg(count);
    qInfo("%s", qPrintable(summary));
}

ZELTO_WINDOW_TEST_MAIN(TestAnyOrder)
#include "tst_anyorder.moc"
