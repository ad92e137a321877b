// SPDX-License-Identifier: GPL-3.0-or-later
#include "tfzelto.h"

#include "accessiblefield.h"
#include "cardfolder.h"
#include "colours.h"
#include "deadline.h"
#include "decks.h"
#include "keptpanelstyle.h"
#include "memory.h"
#include "messages.h"
#include "monotonicclock.h"
#include "onecharedit.h"
#include "pacingclock.h"
#include "panelhost.h"
#include "picturefile.h"
#include "pictures.h"
#include "pictureview.h"
#include "presentationclock.h"
#include "previewapplication.h"
#include "random.h"
#include "realtime.h"
#include "recorder.h"
#include "settingsmenu.h"
#include "textfit.h"
#include "texts.h"
#include "tfhowtoplay.h"
#include "tfstatistics.h"
#include "windowtexts.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <array>
#include <chrono>

using game::TStep;
using game::TView;
using toolkit::OneCharEdit;

namespace {
// The result line "<name>: <verdict>" with the name shortened so that the verdict and the points
// stay on show. The verdict holds no ": ", so a name holding one stays in the name.
QString shownResult(const QLineEdit *field, const QString &line)
{
    // The search runs from the end. In "Ann: B: Correct card - Score = 5" the last ": " is the one
    // before the verdict, so "Ann: B" may be shortened and ": Correct card - Score = 5" stays
    // whole. An empty line, or a translation without ": ", comes back as it is.
    const qsizetype split = line.lastIndexOf(QStringLiteral(": "));
    if (split < 0)
        return line;
    return toolkit::ElideHead(line.left(split), line.mid(split), field->font(), toolkit::TextWidth(field));
}

void setTextIfChanged(QLineEdit *edit, const QString &text)
{
    // QLineEdit::setText moves the cursor and drops the selection even when the text is the same.
    // Render runs after each stop and tick, so without this test a score selected for copying
    // would lose its selection again and again.
    if (edit->text() != text)
        edit->setText(text);
}

game::TPlayerEntry entryOf(const QLineEdit *name, const QLineEdit *key)
{
    // Both texts go to the game as UTF-8, which is what toStdString gives; FormUTF8KeyPress
    // converts the typed key in the same way, so the key and the field can be compared.
    return {name->text().toStdString(), key->text().toStdString()};
}

} // namespace

TfZelto::TfZelto(const game::TSettings &settings, QWidget *parent)
    : TfZelto(TRemembered{.remember = false, .settings = settings, .notice = {}}, parent)
{}

TfZelto::TfZelto(const TRemembered &remembered, QWidget *parent)
    : QMainWindow(parent), initialSettings(remembered.settings)
{
    setObjectName(QStringLiteral("fZelto"));
    setWindowTitle(tr("Card reaction game"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    CreateLayout();
    CreateClocks();
    CreateRecorder(remembered.remember);
    if (remembered.remember) {
        // Both keys at once: one at a time could meet the other's default.
        const QSignalBlocker block1(edKey1), block2(edKey2);
        edName1->setText(remembered.name1);
        edKey1->setText(remembered.key1);
        edName2->setText(remembered.name2);
        edKey2->setText(remembered.key2);
    }
    FormCreate();
    for (QLineEdit *entry : {static_cast<QLineEdit *>(edName1), static_cast<QLineEdit *>(edName2),
                             static_cast<QLineEdit *>(edKey1), static_cast<QLineEdit *>(edKey2)}) {
        connect(entry, &QLineEdit::textChanged, this, &TfZelto::SaveSettings);
        connect(entry, &QLineEdit::textChanged, this, &TfZelto::RefreshHowToPlay);
    }
    // What is in use goes into the file in place of what it held; its notice once the window is up.
    if (remembered.mended)
        SaveSettings();
    if (!remembered.notice.isEmpty())
        QMetaObject::invokeMethod(
            this,
            [this, notice = remembered.notice] {
                toolkit::ShowNotice(this, tr("Remember settings and results"), notice);
            },
            Qt::QueuedConnection);
}

// The pacer, locked to the screen's frames, the computer's deadline and the key preview.
void TfZelto::CreateClocks()
{
    tiZelto = new timing::PacingClock(this);
    tiZelto->setObjectName(QStringLiteral("tiZelto"));
    connect(tiZelto, &timing::PacingClock::timeout, this, &TfZelto::tiZeltoTimer);
    presentation = new timing::PresentationClock(this);
    connect(presentation, &timing::PresentationClock::presented, this, &TfZelto::CardPresented);
    tiZelto->lockToFrames(presentation);
    // The keyboard gone to another program or window: the stop keys no longer reach the game.
    // Looked at a moment later, as the focus passes through no window on its way between two.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *focus) {
        if (focus && focus == windowHandle())
            hadKeyboard = true;
        else if (hadKeyboard && game.bRunning())
            QTimer::singleShot(KeyboardLossMs, this, &TfZelto::CheckKeyboard);
    });
    tiOpponent = new timing::Deadline(this);
    tiOpponent->setObjectName(QStringLiteral("tiOpponent"));
    connect(tiOpponent, &timing::Deadline::timeout, this, &TfZelto::tiOpponentTimer);

    toolkit::PreviewApplication::installKeyPreview(
        this, [this](const QString &text, std::int64_t typedAtNs) { FormUTF8KeyPress(text, typedAtNs); });
}

// The recorder follows the game through the window's signals; the window shows what it asks for.
void TfZelto::CreateRecorder(bool remembering)
{
    recorder = new Recorder(this);
    connect(this, &TfZelto::stopJudged, recorder, &Recorder::StopJudged);
    connect(this, &TfZelto::gameEnded, recorder, &Recorder::GameEnded);
    connect(this, &TfZelto::roundStateChanged, recorder, &Recorder::RoundStateChanged);
    connect(recorder, &Recorder::noticeWanted, this,
            [this](const QString &text) { toolkit::ShowNotice(this, tr("Remember settings and results"), text); });
    connect(recorder, &Recorder::personalBest, this, [this](std::int64_t reactionNs) {
        personalBest = tr("New personal best: %1").arg(texts::TimeText(reactionNs));
    });
    if (remembering)
        recorder->Start();
}

TfZelto::~TfZelto()
{
    delete fHowToPlay;
    delete recorder; // the game's end and the last results kept while the window is whole
}

// The result line and the scores change with every stop: their frames are drawn once a look.
void TfZelto::KeepPanels()
{
    // The new style is given to the three fields before the old one is deleted below.
    // QWidget::setStyle takes no ownership, so the fields would otherwise point to a deleted style
    // in between.
    QStyle *kept = toolkit::KeptPanelStyle::OfApplicationStyle(this);
    for (QLineEdit *changing : {edEval, edScore1, edScore2})
        changing->setStyle(kept); // none: the application's own
    // The exchange stores the new style and hands back the previous one for deletion. On the first
    // call there is none, and deleting a null pointer does nothing.
    delete std::exchange(keptPanels, kept);
}

void TfZelto::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange && edEval) // the desktop's style changed
        KeepPanels();
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        PauseHidden();
}

void TfZelto::hideEvent(QHideEvent *event)
{
    QMainWindow::hideEvent(event);
    PauseHidden();
}

void TfZelto::PauseHidden()
{
    if (!game.bRunning())
        return;
    game.PauseBySelf(game::TGame::TPauseReason::Hidden);
    Render();
}

void TfZelto::CheckKeyboard()
{
    if (!game.bRunning())
        return;
    // The keys reach the game in its window, in its statistics (which pass them on) and in the
    // boxes it opens over itself; anywhere else, or in no window of the program, they do not.
    const QWindow *focus = QGuiApplication::focusWindow();
    const QWindow *own = windowHandle();
    if (focus &&
        (focus == own || focus->transientParent() == own || (fStatistics && fStatistics->windowHandle() == focus)))
        return;
    game.PauseBySelf(game::TGame::TPauseReason::KeyboardLost);
    Render();
}
void TfZelto::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    presentation->watch(this); // its frames measured before a round needs them
    if (QGuiApplication::focusWindow() && QGuiApplication::focusWindow() == windowHandle())
        hadKeyboard = true;
    // The focus frame shows from the start, not only after the first Tab, so a keyboard player sees
    // where the space bar goes. Showing a window clears this mark, so it is set here.
    setAttribute(Qt::WA_KeyboardFocusChange);
}

void TfZelto::FormCreate()
{
    initialSettings.deck = UsableDeck(initialSettings.deck);
    game.SetSettings(initialSettings);
    ShowSettings();
    ApplyCardSize();
    using namespace std::chrono;
    game::RandSeed(
        static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count()));
    mGameNew->trigger();
}

QString TfZelto::ShowPicture(int pictureNumber, std::uint64_t serial)
{
    // A picture decoded ahead is shown even if its file went away since: it was read whole and
    // good, and the card is due now.
    QPixmap picture;
    if (pictureNumber == aheadNumber && !aheadPicture.isNull()) {
        picture = std::exchange(aheadPicture, QPixmap());
    } else if (const QString failure = ReadCardPicture(pictureNumber, game.Settings().deck, picture);
               !failure.isEmpty()) {
        return failure;
    }
    aheadNumber = 0;
    shownNumber = pictureNumber;
    shownDeck = game.Settings().deck;
    imCard->setPicture(picture);
    if (serial)
        presentation->beforePaint(this, serial);
    // The paint of the whole window that is due, in one commit: the card with what changed with it.
    cardPainted = false;
    const QMetaObject::Connection painting =
        connect(imCard, &toolkit::PictureView::newPicturePainted, this, [this] { cardPainted = true; });
    imCard->repaint();
    disconnect(painting);
    // A window never shown (a test's, a tool's) has its paints in memory only, one shown and not
    // exposed yet paints when it is: they count.
    if (!windowHandle() || (isVisible() && presentation->windowVisible()))
        cardPainted = true;
    if (cardPainted)
        paintedNs = timing::MonotonicNs();
    if (serial && cardPainted)
        presentation->afterPaint(serial, paintedNs);
    else if (serial) // a hidden window paints nothing: that card was not shown
        presentation->notPainted(serial);
    ChangeAccessibleName(imCard, texts::PictureText(pictureNumber)); // after the paint: the onset first
    return QString();
}

void TfZelto::DecodeAhead()
{
    const std::optional<int> upcoming = game.UpcomingPicture();
    if (!upcoming || *upcoming == aheadNumber)
        return;
    QPixmap picture;
    // A picture that fails here fails again at its own tick, which reports it.
    if (ReadCardPicture(*upcoming, game.Settings().deck, picture).isEmpty()) {
        aheadNumber = *upcoming;
        aheadPicture = picture;
    }
}

void TfZelto::Render()
{
    const TView view = game.View();
    btStart->setText(tr(view.caption));
    stAction->setText(tr(view.sAction.c_str()));
    // Read out as its text; named only while it has none, before the first round.
    if (const QString name = stAction->text().isEmpty() ? tr("Instruction") : QString();
        name != stAction->accessibleName())
        stAction->setAccessibleName(name);
    setTextIfChanged(edScore1, QString::number(view.iScore1));
    setTextIfChanged(edScore2, QString::number(view.iScore2));
    RenderResultLine(view);
    RenderPacer(view);
    RenderOpponent(view);
    if (fStatistics && fStatistics->isVisible())
        fStatistics->SetOnsetDescription(OnsetDescription());
}

void TfZelto::RenderResultLine(const TView &view)
{
    const QString line = windowtexts::ResultLine(view.eval);
    if (line != resultLine) {
        resultLine = line;
        edEval->setText(ShownResult(line));
        edEval->home(false); // a line still too long for the field shows its start
        // Its name is the whole line, so that a screen reader announces each new one as it changes.
        ChangeAccessibleName(edEval, line.isEmpty() ? tr("Result of the last reaction") : line);
    }
    // The tip holds the whole line, however long the name, and the reaction time of its stop, and
    // whether that was the player's best at this pace.
    QString time = !view.eval || !view.eval->reactionNs
                       ? QString()
                       : tr("Reaction time %1").arg(texts::TimeText(view.eval->reactionNs));
    if (view.eval && !personalBest.isEmpty())
        time += u'\n' + personalBest;
    // Set only when changed: each setting tells the accessibility clients again.
    if (const QString tip = time.isEmpty() ? line : line + u'\n' + time; tip != edEval->toolTip())
        edEval->setToolTip(tip);
    if (time != edEval->accessibleDescription())
        edEval->setAccessibleDescription(time);
    // The verdict's designed colour under text that reads on it in any theme (a dark one gives white).
    QPalette evalPalette;
    if (view.evalColour) {
        const QColor verdict = QColor::fromRgb(static_cast<QRgb>(*view.evalColour));
        evalPalette.setColor(QPalette::Base, verdict);
        evalPalette.setColor(QPalette::Text, toolkit::ReadableTextOn(verdict));
    }
    edEval->setPalette(evalPalette);
}

QString TfZelto::ShownResult(const QString &line)
{
    // A stop is rendered again at later ticks, and shortening a line means measuring text, so the
    // results are kept by their full line. Different from the free function shownResult by its
    // capital letter, this one adds the keeping and calls the other for the work.
    constexpr qsizetype KeptLines = 64;
    const int width = toolkit::TextWidth(edEval);
    // A shortened line holds for one width and one font. When either changes, the kept lines are
    // dropped and measured anew.
    if (width != shownResults.width || edEval->font() != shownResults.font) {
        shownResults.lines.clear();
        shownResults.width = width;
        shownResults.font = edEval->font();
    }
    if (const auto kept = shownResults.lines.constFind(line); kept != shownResults.lines.cend())
        return *kept;
    // At 64 lines the whole store is emptied and fills again with the 65th. A line dropped this
    // way just costs one more measuring.
    if (shownResults.lines.size() >= KeptLines)
        shownResults.lines.clear();
    return *shownResults.lines.insert(line, shownResult(edEval, line));
}

void TfZelto::RenderPacer(const TView &view)
{
    // Stop first, so that a stopped timer only stores its next interval instead of restarting.
    if (!view.bTimerEnabled)
        tiZelto->setEnabled(false);
    tiZelto->requestInterval(view.iTimerInterval, view.iTimerMultiple);
    tiZelto->setEnabled(view.bTimerEnabled);
    if (view.bTimerEnabled != realtime) { // during a round only; a refusal changes nothing
        realtime = view.bTimerEnabled;
        timing::UseRealtimePriority(realtime);
        emit roundStateChanged(realtime);
    }
    if (view.bTimerEnabled)
        QMetaObject::invokeMethod(this, &TfZelto::DecodeAhead, Qt::QueuedConnection);
}

void TfZelto::RenderOpponent(const TView &view)
{
    // Setting the deadline is skipped when the same one is already running, as Render comes by
    // more often than the press changes. A new time, for instance after the card's onset was
    // corrected, replaces the old one.
    if (!view.opponentPressNs)
        tiOpponent->cancel();
    else if (!tiOpponent->isActive() || tiOpponent->deadline() != *view.opponentPressNs)
        tiOpponent->setDeadline(*view.opponentPressNs);
}

void TfZelto::ReportPictureFailure(const QString &failure)
{
    // Callers do this last, after Render, so the window already shows the game's new state when
    // the error is reported.
    if (!failure.isEmpty())
        toolkit::ReportHandlerError(this, failure);
}

void TfZelto::ShowPlayer2Column()
{
    const bool shown = game.iPlayers() == 2;
    const game::TOpponentLevel *computer = game.Opponent();
    // The computer's column is its own; a person taking the seat from it, or back at two players,
    // types a name and a key again.
    if (!shown || computer || edName2->isReadOnly()) {
        edName2->setText(computer ? tr(computer->name) : QString());
        edKey2->clear();
    }
    edName2->setReadOnly(computer != nullptr);
    edKey2->setReadOnly(computer != nullptr);
    // The computer's name is whole in its field: the field reaches left up to its label, and the
    // name takes the narrower cut or the size that fits it. A person's field is as designed.
    const QRect designedName(552, 40, 100, 31);
    QRect namePlace = designedName;
    if (computer)
        namePlace.setLeft(std::min(designedName.left(), laName2->geometry().right() + 1 + 8));
    edName2->setGeometry(namePlace);
    QFont nameFont = font();
    if (computer) {
        const int room = toolkit::TextWidth(edName2);
        nameFont = toolkit::FittingFont(font(), {edName2->text()}, room);
        while (nameFont.pixelSize() > toolkit::MinFittingPixelSize &&
               QFontMetrics(nameFont).horizontalAdvance(edName2->text()) > room)
            nameFont.setPixelSize(nameFont.pixelSize() - 1);
    }
    if (edName2->font() != nameFont)
        edName2->setFont(nameFont);
    if (computer) {
        edName2->home(false); // a name still too long shows its start, and the tip shows it whole
        edName2->setToolTip(edName2->text());
    } else {
        edName2->setToolTip(QString());
    }
    for (QWidget *control :
         {static_cast<QWidget *>(laPlayer2), static_cast<QWidget *>(laName2), static_cast<QWidget *>(edName2),
          static_cast<QWidget *>(laKey2), static_cast<QWidget *>(edKey2), static_cast<QWidget *>(laScore2),
          static_cast<QWidget *>(edScore2)})
        control->setVisible(shown);
}

void TfZelto::mGameNewClick()
{
    emit gameEnded();
    personalBest.clear();
    game.New(timing::MonotonicNs());
    RefreshStatistics();
    toolkit::ReturnFreedMemory(); // a long game's log and rows, now gone
    ShowPlayer2Column();
    RefreshHowToPlay(); // the computer chosen takes its seat now
    const QString failure = ShowPicture(game::BackPictureNumber);
    Render();
    ReportPictureFailure(failure);
}

void TfZelto::mGameStatisticsClick()
{
    if (!fStatistics) {
        fStatistics = new TfStatistics(game.Log(), game.Cards());
        fStatistics->SetOnsetDescription(OnsetDescription());
        for (QLineEdit *name : {edName1, edName2})
            connect(name, &QLineEdit::textChanged, fStatistics, [this] { RefreshStatistics(); });
        recorder->Follow(fStatistics);
        panels->setPanel(fStatistics);
    }
    RefreshStatistics();
    panels->showPanel();
    recorder->AskHistory();
}

void TfZelto::RefreshStatistics()
{
    if (!fStatistics)
        return;
    // The list has one name for each player, so a single player gives one entry and seat 2's field
    // is not looked at.
    QStringList players = {edName1->text()};
    if (game.iPlayers() == 2)
        players.append(edName2->text());
    fStatistics->Refresh(players);
}

QString TfZelto::OnsetDescription() const
{
    //: %1: how the program knows them, as in "reported by the compositor, 60.00 Hz measured (SD 0.12 ms over 60
    //: frames)".
    QString text = tr("Card onsets: %1").arg(presentation->describe());
    const std::int64_t period = tiZelto->isFrameLocked() ? tiZelto->lockedPeriodNs() : presentation->framePeriodNs();
    if (period > 0) {
        const std::int64_t frames =
            std::max<std::int64_t>(1, (std::int64_t(game.Settings().iInterval) * 1'000'000 + period / 2) / period);
        //: %1 frames at %2 frames a second: %3 ms, as in "15 frames at 59.94 Hz: 250.25 ms a card".
        text += u'\n' + tr("%1 frames at %2 Hz: %3 ms a card")
                            .arg(frames)
                            .arg(QString::number(1e9 / double(period), 'f', 2),
                                 QString::number(double(frames * period) / 1e6, 'f', 2));
    }
    if (game.Rounds() > 0 && !game.Cards().Empty()) {
        const game::TCardLog::TFrameReport report = game.Cards().FrameReport(game.Rounds());
        //: %1 the round, %2 of %3 cards shown a frame late or more, %4 cards not shown.
        text += u'\n' + tr("Round %1: %2 of %3 cards a frame or more late, %4 not shown")
                            .arg(game.Rounds())
                            .arg(report.late)
                            .arg(report.cards)
                            .arg(report.notShown);
    }
    return text;
}

void TfZelto::CardOnsetReported(std::uint64_t serial, std::int64_t onsetNs, game::TOnsetSource source)
{
    // The round's frames count from its first card seen; the later ones tell the pacer where they landed.
    bool anchor = false;
    if (const std::optional<game::TCardShow> show = game.CardShowOf(serial);
        show && show->round == game.Rounds() &&
        (source == game::TOnsetSource::Screen || source == game::TOnsetSource::Vblank) &&
        !game::TCardLog::BeforeItsPaint(onsetNs, show->paintNs))
        anchor = tiZelto->cardPresented(show->dueNs, onsetNs);
    const bool running = game.bRunning();
    game.CardOnset(serial, onsetNs, source, anchor);
    if (running && !game.bRunning())
        Render();                // paused by itself: the card could not be seen
    RenderOpponent(game.View()); // the computer's press moves with the onset of its card
    if (fStatistics)
        fStatistics->RefreshCards();
}

void TfZelto::mGameExitClick()
{
    close();
}

void TfZelto::btStartClick()
{
    game.StartClick();
    Render();
}

void TfZelto::tiZeltoTimer()
{
    const std::optional<TStep> step = game.ProposeTick();
    if (!step)
        return;
    // The instruction changes in the card's own paint: a later paint in the same frame would
    // replace the card's, and the report of its frame with it.
    stAction->setText(tr(step->Action()));
    const QString failure = ShowPicture(step->PictureNumber(), game.LastCardSerial() + 1);
    if (failure.isEmpty()) {
        game.SetFramePeriod(tiZelto->lockedPeriodNs()); // as the cards shown refine it
        // Until the screen says when it showed it; a card not painted is logged when it was due.
        game.CommitTick(*step, cardPainted ? paintedNs : timing::MonotonicNs(), tiZelto->tickDeadline());
    } else {
        game.FailTick();
    }
    Render();
    if (fStatistics)
        fStatistics->RefreshCards();
    ReportPictureFailure(failure);
}

void TfZelto::CardPresented(std::uint64_t serial, const timing::FrameOnset &onset)
{
    const game::TOnsetSource source = onset.source == timing::OnsetSource::Screen     ? game::TOnsetSource::Screen
                                      : onset.source == timing::OnsetSource::Vblank   ? game::TOnsetSource::Vblank
                                      : onset.source == timing::OnsetSource::NotShown ? game::TOnsetSource::NotShown
                                                                                      : game::TOnsetSource::Paint;
    CardOnsetReported(serial, onset.onsetNs, source);
}

void TfZelto::tiOpponentTimer()
{
    const std::optional<game::TStop> stop = game.OpponentPress(edName2->text().toStdString());
    if (stop)
        TellStop(*stop);
    Render();
    if (stop)
        RefreshStatistics();
}

void TfZelto::FormUTF8KeyPress(const QString &UTF8Key, std::int64_t pressNs)
{
    const game::TPlayerEntry player1 = entryOf(edName1, edKey1);
    game::TPlayerEntry player2 = entryOf(edName2, edKey2);
    if (game.Opponent())
        player2.key.clear(); // the computer's seat: no key of the keyboard fills it
    const std::optional<game::TStop> stop = game.React(UTF8Key.toStdString(), player1, player2, pressNs);
    if (!stop)
        return;
    TellStop(*stop);
    Render();
    RefreshStatistics();
}

void TfZelto::TellStop(const game::TStop &stop)
{
    personalBest.clear();
    const TView view = game.View();
    emit stopJudged(game.Settings(), {stop, view.iScore1, view.iScore2, QDateTime::currentDateTime()},
                    {edName1->text(), game.iPlayers() == 2 ? edName2->text() : QString()}, SecondSeat(game));
}

namespace {
// Clearing the field raises its textChanged again; the key checks return at once on an empty text,
// so the message is not repeated. The check is connected before SaveSettings, and Qt calls slots
// in that order, so the duplicate is gone when the settings are written.
void refuseDuplicateKey(QWidget *window, QLineEdit *changed)
{
    toolkit::ShowMessage(window, toolkit::MessageKind::Error, TfZelto::tr("Player keys"),
                         TfZelto::tr("You must use a different key for each player!"));
    changed->clear();
}
} // namespace

void TfZelto::edKey1Change()
{
    // Without this test two empty fields would count as the same key, and clearing a refused key
    // would bring up the next refusal.
    if (edKey1->text().isEmpty())
        return;
    if (edKey1->text() == edKey2->text())
        refuseDuplicateKey(this, edKey1);
}

void TfZelto::edKey2Change()
{
    // Seat 2 is empty with one player, so a text put there is removed without a message. Clearing
    // calls this handler once more, and a field already empty sends no further change.
    if (game.iPlayers() == 1) {
        edKey2->clear();
        return;
    }
    if (edKey2->text().isEmpty())
        return;
    if (edKey2->text() == edKey1->text())
        refuseDuplicateKey(this, edKey2);
}

void TfZelto::ShowSettings()
{
    for (const SettingsMenu::Item &item : SettingsMenu::Items)
        (this->*item.member)->setChecked(SettingsMenu::Checked(game.Settings(), item));
    for (std::size_t i = 0; i < mSettingsOpponentItems.size(); ++i)
        mSettingsOpponentItems[i]->setChecked(game.Settings().opponent == game::TOpponent(i));
    ShowDeckSettings();
    mSettingsRemember->setChecked(recorder->IsRemembering());
    RefreshHowToPlay();
}

void TfZelto::ChooseSetting(QAction *TfZelto::*member)
{
    // The member passed in must have a row in Items, as the row found is used directly. The
    // settings go to the game first; the marks and the saved file are then made from what the game
    // holds.
    const auto row = std::find_if(std::begin(SettingsMenu::Items), std::end(SettingsMenu::Items),
                                  [member](const SettingsMenu::Item &item) { return item.member == member; });
    game.SetSettings(SettingsMenu::Chosen(game.Settings(), *row));
    ShowSettings();
    SaveSettings();
}

void TfZelto::mSettingsPlayers1Click()
{
    ChooseSetting(&TfZelto::mSettingsPlayers1);
}

void TfZelto::mSettingsPlayers2Click()
{
    ChooseSetting(&TfZelto::mSettingsPlayers2);
}

void TfZelto::mSettingsOpponentClick(game::TOpponent opponent)
{
    game::TSettings settings = game.Settings();
    settings.opponent = opponent;
    // Picking a computer level at 1 player gives 2 players. Picking a person leaves the number as
    // it is, so a game for two stays one for two.
    if (opponent != game::TOpponent::Person) // the computer is player 2
        settings.iPlayers = 2;
    game.SetSettings(settings);
    ShowSettings();
    SaveSettings();
}

void TfZelto::mSettingsWrongCardSimpleClick()
{
    ChooseSetting(&TfZelto::mSettingsWrongCardSimple);
}

void TfZelto::mSettingsWrongCardDoubleClick()
{
    ChooseSetting(&TfZelto::mSettingsWrongCardDouble);
}

void TfZelto::mSettingsBadSuitNormalClick()
{
    ChooseSetting(&TfZelto::mSettingsBadSuitNormal);
}

void TfZelto::mSettingsBadSuitHalfDebitClick()
{
    ChooseSetting(&TfZelto::mSettingsBadSuitHalfDebit);
}

void TfZelto::mSettingsBadSuitHalfCreditClick()
{
    ChooseSetting(&TfZelto::mSettingsBadSuitHalfCredit);
}

void TfZelto::mSettingsTime25Click()
{
    ChooseSetting(&TfZelto::mSettingsTime25);
}

void TfZelto::mSettingsTime50Click()
{
    ChooseSetting(&TfZelto::mSettingsTime50);
}

void TfZelto::mSettingsTime100Click()
{
    ChooseSetting(&TfZelto::mSettingsTime100);
}

void TfZelto::mSettingsTime200Click()
{
    ChooseSetting(&TfZelto::mSettingsTime200);
}

void TfZelto::mSettingsRememberClick()
{
    personalBest.clear();
    if (recorder->IsRemembering())
        recorder->Forget(); // asks what becomes of what was kept
    else
        recorder->Start();
    ShowSettings();
    SaveSettings();
}

void TfZelto::SaveSettings()
{
    recorder->SaveSettings({.remember = true,
                            .settings = game.Settings(),
                            .name1 = edName1->text(),
                            .key1 = edKey1->text(),
                            .name2 = edName2->text(),
                            .key2 = edKey2->text(),
                            .notice = {}});
}

void TfZelto::mHelpHelpClick()
{
    toolkit::ShowMessage(this, toolkit::MessageKind::Information, tr("\"Zelto\" help"), windowtexts::Help());
}

void TfZelto::mHelpAboutClick()
{
    toolkit::ShowMessage(this, toolkit::MessageKind::Information, tr("About \"Zelto\""), windowtexts::About());
}
