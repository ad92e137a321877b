// SPDX-License-Identifier: GPL-3.0-or-later
#include "tfhowtoplay.h"

#include "opponent.h"
#include "placement.h"
#include "reaction.h"
#include "texts.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {
// Names and stop keys are typed by the players and end up in HTML: a stop key "<" would otherwise
// be read as the start of a tag.
QString Escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// A pace in seconds, as the Time interval menu counts them: "0.25 s", "2 s".
QString Seconds(int ms)
{
    // The decimal mark of the window's language, as the statistics write it (not the number format
    // of the system's locale, which may speak another language); the unit never on a line of its own.
    const QString number =
        QString::number(ms / 1000.0, 'g', 3).replace(u'.', QCoreApplication::translate("TfStatistics", "."));
    //: A time in seconds: %1 the number, as in "0.5 s".
    return TfHowToPlay::tr("%1 s").arg(number).replace(u' ', QChar(0x00A0));
}

// Inserts both texts as they are, so callers escape what needs it first. Both go through one arg()
// call, which replaces them in a single pass: a player named "%2" stays "%2".
QString Row(const QString &what, const QString &value)
{
    return QStringLiteral("<tr><td>%1</td><td align=\"right\">&nbsp;&nbsp;<b>%2</b></td></tr>").arg(what, value);
}

// A stop key as the player types it; an empty one stops nothing.
QString KeyText(const QString &key)
{
    return key.isEmpty() ? TfHowToPlay::tr("no key") : QStringLiteral("\"%1\"").arg(Escaped(key));
}

// The window's own words for its menu items and players, as it translates them.
QString WindowText(const char *text)
{
    // Finds a translation only for texts marked in the context "TfZelto" elsewhere, as "Simple" is
    // in the menu table. An unmarked text comes back untranslated.
    return QCoreApplication::translate("TfZelto", text);
}

QString WrongCardName(game::TWrongCard rule)
{
    return rule == game::TWrongCard::Simple ? WindowText("Simple") : WindowText("Double");
}

QString BadSuitName(game::TBadSuit rule)
{
    return rule == game::TBadSuit::HalfCredit  ? WindowText("Half credit")
           : rule == game::TBadSuit::HalfDebit ? WindowText("Half debit")
                                               : WindowText("Normal");
}

// Sets the level the settings choose against the one in the seat now; they can differ until the
// next new game. The result is plain text, which HowToPlayText escapes as a whole.
QString ComputerText(const game::TSettings &settings, const game::TOpponentLevel *seated)
{
    // With one player there is no chosen level, whatever the opponent setting says.
    const game::TOpponentLevel *level = settings.iPlayers == 2 ? game::OpponentLevel(settings.opponent) : nullptr;
    QString text = TfHowToPlay::tr(
        "The computer plays by a person's rules and timing. When a card comes on show it decides whether to stop "
        "on it, and then presses after a human reaction time: at a fast pace its press can land on a later card, "
        "which costs it points. It misses the target now and then, and sometimes stops on a card of the "
        "target's rank. The beginner is the slowest and errs most, the expert is the quickest and errs least.");
    // Compares addresses, so `seated` must point at the same entry that OpponentLevel returns.
    // Good chosen and Good seated reads "is now"; Expert chosen while Good is seated reads
    // "becomes"; no level chosen while Good is seated reads "stays"; neither gives the hint about
    // the menu.
    if (level && level == seated)
        //: %1: the computer's name, as "Computer (good)".
        text += QLatin1Char(' ') + TfHowToPlay::tr("Player 2 is now the computer: %1.").arg(WindowText(level->name));
    else if (level)
        //: %1: the computer's name, as "Computer (good)".
        text += QLatin1Char(' ') +
                TfHowToPlay::tr("Player 2 becomes the computer at the next new game: %1.").arg(WindowText(level->name));
    else if (seated)
        text += QLatin1Char(' ') + TfHowToPlay::tr("Player 2 stays the computer until the next new game.");
    else
        text += QLatin1Char(' ') + TfHowToPlay::tr("To play against it, choose its level in Settings > Opponent.");
    return text;
}
} // namespace

// Builds the whole page anew from `facts` at each call. The rules and the pace come from the
// chosen settings, but the seats come from facts.players and facts.seated, which describe the game
// in progress.
QString HowToPlayText(const THowToPlay &facts)
{
    const game::TSettings &s = facts.settings;
    QString html;
    html += QStringLiteral("<h3>%1</h3>").arg(TfHowToPlay::tr("How to play"));
    // The target stays for two intervals: at 500 ms the text says "1 s" for the target and "0.5 s"
    // for each card.
    html += QStringLiteral("<p>%1</p>")
                .arg(TfHowToPlay::tr(
                         "Press Start (or the space bar). The target card is on show for %1: remember it. Then the "
                         "deck's cards follow one by one, one every %2, over and over, until someone stops on the "
                         "target. Type your stop key when the target comes up again.")
                         .arg(Seconds(2 * s.iInterval), Seconds(s.iInterval)));

    html += QStringLiteral("<h4>%1</h4><table>").arg(TfHowToPlay::tr("The players' keys"));
    html += Row(Escaped(facts.name1.isEmpty() ? WindowText("Player 1") : facts.name1), KeyText(facts.key1));
    // The seats of the game in progress: chosen settings take them at the next New.
    if (facts.players == 2)
        html += Row(Escaped(facts.name2.isEmpty() ? WindowText("Player 2") : facts.name2),
                    facts.seated ? TfHowToPlay::tr("the computer presses") : KeyText(facts.key2));
    html += QStringLiteral("</table><p>%1</p>")
                .arg(TfHowToPlay::tr(
                    "A stop key is one character; upper and lower case are different keys. A key typed while a "
                    "name field has the focus lands in that field too."));

    using game::TCard;
    // Asks the game's own Judge for the points, so the page follows the scoring rules without a
    // table of its own. TCard{0, 1} serves as the target in all three rows below.
    const auto points = [&s](TCard current) {
        return texts::PointsText(game::Judge(current, TCard{0, 1}, s.wrongCard, s.badSuit).points);
    };
    html += QStringLiteral("<h4>%1</h4><p>%2</p><table>")
                .arg(TfHowToPlay::tr("Points"),
                     TfHowToPlay::tr("With wrong card scoring \"%1\" and bad suit scoring \"%2\" (Settings menu):")
                         .arg(WrongCardName(s.wrongCard), BadSuitName(s.badSuit)));
    // The three sample cards differ from the target in one way at most: {0, 1} is the target, {1,
    // 1} has its rank in another suit, and {0, 2} has another rank.
    html += Row(TfHowToPlay::tr("The target card"), TfHowToPlay::tr("%1, round over").arg(points(TCard{0, 1})));
    html += Row(TfHowToPlay::tr("A card of its rank, another suit"), points(TCard{1, 1}));
    html += Row(TfHowToPlay::tr("Any other card"), points(TCard{0, 2}));
    html += QStringLiteral("</table>");

    html += QStringLiteral("<h4>%1</h4><table>").arg(TfHowToPlay::tr("Keys of the game"));
    // NativeText writes the keys as the platform shows them. They are escaped because a key's name
    // can itself be a character such as "<" or "&".
    for (const THowToPlay::Shortcut &shortcut : facts.shortcuts)
        html += Row(Escaped(shortcut.does), Escaped(shortcut.keys.toString(QKeySequence::NativeText)));
    html += QStringLiteral("</table><p>%1</p><p>%2</p>")
                .arg(TfHowToPlay::tr("These keys are taken by the game. None of them is a character, so any "
                                     "character can be a stop key."),
                     TfHowToPlay::tr("Without a mouse: Tab moves between the fields and the button, the space bar "
                                     "presses the button while it has the focus (a space as a stop key presses it "
                                     "too), and F10 or Alt opens the menu bar."));

    // The paces offered are fixed words in this sentence, so a change to the Time items of the
    // Settings menu must be made here too. Only the current pace is filled in.
    html += QStringLiteral("<h4>%1</h4><p>%2</p>")
                .arg(TfHowToPlay::tr("Pace"),
                     TfHowToPlay::tr("A card every %1, the target twice as long. Settings > Time interval offers "
                                     "0.25, 0.5, 1 or 2 seconds a card; a change counts from the next card.")
                         .arg(Seconds(s.iInterval)));

    html += QStringLiteral("<h4>%1</h4><p>%2</p>")
                .arg(TfHowToPlay::tr("The computer"), Escaped(ComputerText(s, facts.seated)));
    return html;
}

// Has no parent, so it is a top-level window of its own and Qt does not delete it along with the
// game's window.
TfHowToPlay::TfHowToPlay() : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("fHowToPlay"));
    setWindowTitle(tr("How to play"));
    setAttribute(Qt::WA_QuitOnClose, false); // closing the game ends the program
    tbHowToPlay = new QTextBrowser(this);
    tbHowToPlay->setObjectName(QStringLiteral("tbHowToPlay"));
    // Keeps the browser from following a link, which would replace the instructions with another
    // page.
    tbHowToPlay->setOpenLinks(false);
    tbHowToPlay->setAccessibleName(tr("How to play"));
    btClose = new QPushButton(tr("Close"), this);
    btClose->setObjectName(QStringLiteral("btClose"));
    connect(btClose, &QPushButton::clicked, this, &QWidget::close);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tbHowToPlay);
    layout->addLayout(buttons);
    resize(WantedSize);
}

// Serves both the first opening and a repeated request while the window is open.
void TfHowToPlay::showBeside(QWidget *gameWindow, const THowToPlay &facts, const QRect &keep)
{
    // Set before the test for visibility, so that a window already open gets the current facts
    // too.
    tbHowToPlay->setHtml(HowToPlayText(facts));
    // An open window is only brought forward: it keeps the place and size that the player gave it.
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    // Beside the game where the window system lets a program place its windows (X); a Wayland
    // compositor places it itself, GNOME's beside the game too where it fits whole there.
    if (const QScreen *screen = gameWindow->screen()) {
        // frameGeometry() includes the title bar and borders, geometry() does not; the differences
        // are the frame's widths. With left edges at 100 and 104 the left margin is 4. The new
        // window is not shown yet, so the game's frame stands in for its own.
        const QRect outer = gameWindow->frameGeometry(), inner = gameWindow->geometry();
        const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                             outer.bottom() - inner.bottom());
        // Placed by sizes that include the frame, so that the borders count towards what must fit
        // on the screen. An empty `keep` means that the game's whole window is what should stay
        // uncovered.
        const QRect placed = toolkit::PlaceBeside(screen->availableGeometry(), keep.isEmpty() ? outer : keep,
                                                  WantedSize.grownBy(frame), SmallestSize.grownBy(frame));
        // resize() takes the size without the frame, so the margins come off again; move() takes
        // the frame's corner, so the position is used as it is.
        resize(placed.size().shrunkBy(frame));
        move(placed.topLeft());
    }
    show();
    raise();
    activateWindow();
}

// Gets the keys that the focused child leaves unhandled. Escape closes the window only without a
// modifier; everything else goes on to QWidget.
void TfHowToPlay::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        close();
    else
        QWidget::keyPressEvent(event);
}

void TfHowToPlay::Refresh(const THowToPlay &facts)
{
    // A hidden window needs no update, because showBeside builds the text afresh when it opens.
    if (!isVisible())
        return;
    // setHtml() goes back to the top, so the reader's place is saved and put back. If the new text
    // is shorter, the scroll bar limits the value to its range.
    const int scrolled = tbHowToPlay->verticalScrollBar()->value();
    tbHowToPlay->setHtml(HowToPlayText(facts));
    tbHowToPlay->verticalScrollBar()->setValue(scrolled);
}
