// SPDX-License-Identifier: GPL-3.0-or-later
#include "recorder.h"

#include "messages.h"
#include "recordspaths.h"
#include "remembered.h"
#include "resultsfile.h"
#include "tfstatistics.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

namespace {
QString Caption()
{
    // A free function has no tr() of its own; the class' one puts the text into the Recorder
    // context.
    return Recorder::tr("Remember settings and results");
}

// For messages only: files are opened and removed by the path as records::ResultsPath() gives it.
QString ResultsShown()
{
    return QDir::toNativeSeparators(records::ResultsPath());
}
} // namespace

Recorder::Recorder(QWidget *window) : QObject(window), window(window) {}

Recorder::~Recorder()
{
    // Must come before the store is deleted, since the game's end and final scores are handed to
    // it.
    EndGame();
    // The member is null before the deletion begins, so whatever runs during it finds no store to
    // use.
    delete std::exchange(store, nullptr);
    // The program ends: what is still being written gets a moment, and what is left then is kept
    // beside the results for the next start, or named here as lost.
    const records::RecordsStore::Left left = records::RecordsStore::FinishClosing();
    if (left.lost > 0)
        toolkit::ShowMessage(window, toolkit::MessageKind::Error, Caption(),
                             tr("Results of this run could neither be written to %1 nor kept beside it (%2). Stops "
                                "lost: %3.")
                                 .arg(ResultsShown(), left.detail)
                                 .arg(left.lost));
}

void Recorder::Start()
{
    remembering = true;
    // Starting again while a store is open keeps that store, its game and its connections.
    if (store)
        return;
    // A request the previous store never answered would otherwise leave historyAsked set, and
    // AskHistory would wait for it for good.
    historyAsked = historyAgain = false;
    store = new records::RecordsStore(this);
    connect(store, &records::RecordsStore::stateChanged, this, &Recorder::StateChanged);
    connect(store, &records::RecordsStore::replaced, this, [this] {
        emit noticeWanted(tr("The results file %1 was deleted, moved or replaced while Zelto was running. The "
                             "results of this run are written into a new file there.")
                              .arg(ResultsShown()));
    });
    connect(store, &records::RecordsStore::historyReady, this, [this](const records::THistory &history) {
        // Cleared before the repeat below, which would otherwise take itself for a second request
        // and only set historyAgain again.
        historyAsked = false;
        if (store)
            ShowHistory(&history);
        if (std::exchange(historyAgain, false))
            AskHistory();
    });
    // Opened after the connections are made, so that no state it reports is missed.
    store->Open(records::ResultsPath());
    AskHistory();
}

void Recorder::Forget()
{
    // Cleared first, so that SaveSettings writes nothing more, even while the question below is
    // open.
    remembering = false;
    EndGame();
    delete std::exchange(store, nullptr); // closed: its thread goes on writing what it was handed
    brokenFileQuestion = false;
    ShowHistory(nullptr);
    const QString results = records::ResultsPath();
    const QString settings = records::SettingsPath();
    const bool erase = toolkit::AskQuestion(
        window, Caption(),
        tr("Zelto no longer remembers your settings and results. Delete what it has kept (%1 and %2), or keep it "
           "for later?")
            .arg(QDir::toNativeSeparators(settings), QDir::toNativeSeparators(results)),
        tr("Delete"), tr("Keep"), false);
    QString failure;
    if (erase) {
        // Comes before the removal because the store just closed may still have results to write
        // to this file.
        records::RecordsStore::AbandonClosing(results);
        failure = records::ResultsFile::Remove(results);
        // The first failure ends the deleting and is the one shown. The settings file comes last,
        // so it stays when a results file could not be removed.
        for (const QString &pending : records::ResultsFile::PendingFiles(results))
            if (failure.isEmpty())
                failure = records::ResultsFile::Remove(pending);
        if (QFile file(settings); failure.isEmpty() && file.exists() && !file.remove())
            failure = QStringLiteral("%1: %2").arg(settings, file.errorString());
        // The program's own folders go too, when nothing else is in them.
        for (const QString &path : {results, settings})
            QDir().rmdir(QFileInfo(path).absolutePath());
    } else if (QFileInfo::exists(settings)) {
        failure = ForgetRemembering(); // the rest stays as it was, for a later start
    }
    if (!failure.isEmpty())
        toolkit::ShowMessage(window, toolkit::MessageKind::Error, Caption(),
                             tr("Cannot change the kept settings and results: %1.").arg(failure));
}

void Recorder::SaveSettings(const TRemembered &settings)
{
    if (!remembering)
        return;
    const QString failure = ::SaveRemembered(settings);
    // The flag is touched only on a failure, so the first one is announced and later ones stay
    // silent.
    if (!failure.isEmpty() && !std::exchange(settingsFailureShown, true))
        emit noticeWanted(tr("The settings cannot be kept: %1. The game plays on with them.").arg(failure));
}

void Recorder::Follow(TfStatistics *shown)
{
    statistics = shown;
    connect(shown, &TfStatistics::historyWanted, this, &Recorder::AskHistory);
}

void Recorder::ShowHistory(const records::THistory *history)
{
    if (statistics)
        statistics->ShowHistory(history);
}

void Recorder::AskHistory()
{
    if (!statistics)
        return;
    if (!store) {
        // Null tells the page that no history is kept.
        ShowHistory(nullptr);
        return;
    }
    // Read while its page is on show, and again when it comes on show: a stop costs no reading of
    // the whole file otherwise.
    if (!statistics->HistoryOnShow())
        return;
    // One request at a time: stops made meanwhile come with the next one.
    if (std::exchange(historyAsked, true)) {
        // However many stops arrive during a reading, they set this one flag: three stops lead to
        // one more request, made when the current answer comes.
        historyAgain = true;
        return;
    }
    store->RequestHistory();
}

void Recorder::Flush()
{
    if (store)
        store->Flush();
}

void Recorder::StopJudged(const game::TSettings &settings, const TScoredStop &stop, const TNames &names,
                          TSecondSeat opponent)
{
    if (!store)
        return;
    // Zero means that no game is open in the store. It is begun with its first stop and takes that
    // stop's time, so a game without stops leaves no record.
    if (game == 0)
        game = store->BeginGame(GameBegun(stop.time, names, opponent));
    records::TStopRecord record = StopRecord(settings, stop, names, opponent);
    record.game = game;
    // Kept for EndGame, which has no stop at hand to read the scores from.
    score1 = stop.score1;
    score2 = stop.score2;
    // A true result is taken to mean that the stop has a reaction time, which is read here without
    // a further check.
    if (store->AddStop(record))
        emit personalBest(*stop.stop.reactionNs);
    AskHistory();
}

void Recorder::GameEnded()
{
    EndGame();
}

void Recorder::EndGame()
{
    // Scores change only with a stop: the last one's are the game's.
    if (store && game != 0)
        store->EndGame({game, QDateTime::currentDateTime(), score1, score2});
    // Makes a second call harmless: the destructor or Forget may follow GameEnded, and the game's
    // end is recorded once. The next stop then begins a new game.
    game = 0;
}

void Recorder::RoundStateChanged(bool now)
{
    running = now;
    // A question held back during the round is asked now. It is queued, so the dialog opens after
    // the caller has finished its own work.
    if (!running && brokenFileQuestion)
        QMetaObject::invokeMethod(this, &Recorder::AskAboutBrokenFile, Qt::QueuedConnection);
}

void Recorder::StateChanged(records::RecordsStore::State state, const QString &detail)
{
    using State = records::RecordsStore::State;
    const QString path = ResultsShown();
    if (state == State::Broken) {
        // Remembered so that a question arising in mid-round survives until RoundStateChanged
        // reports the round's end. This branch returns before the once-a-run check, so a file
        // found broken again is asked about again.
        brokenFileQuestion = true;
        if (!running)
            QMetaObject::invokeMethod(this, &Recorder::AskAboutBrokenFile, Qt::QueuedConnection);
        return;
    }
    if (state == State::Ready || state == State::Opening || state == State::Closed)
        return;
    // Each kind of trouble is told once a run; the records wait meanwhile, or stay unkept.
    if (statesReported.contains(state))
        return;
    // Noted per state: a file that is busy, then paused, then busy again gives two notices, not
    // three.
    statesReported.append(state);
    switch (state) {
    case State::Busy:
        emit noticeWanted(tr("Another copy of Zelto is writing to the results file %1. Your results wait and are "
                             "written as soon as it is free.")
                              .arg(path));
        break;
    case State::Paused:
        emit noticeWanted(tr("Your results cannot be written to %1 (%2). Keeping them is paused and tried again now "
                             "and then; the game plays on.")
                              .arg(path, detail));
        break;
    default: // Newer
        emit noticeWanted(tr("The results file %1 was written by a later version of Zelto (%2). It is left as it "
                             "is, and this run keeps no results.")
                              .arg(path, detail));
        break;
    }
}

void Recorder::AskAboutBrokenFile()
{
    // Checked again because the call was queued: since then the records may have been forgotten, a
    // round begun, or the question already asked.
    if (!brokenFileQuestion || !store || running)
        return;
    // Cleared before the dialog opens, so another queued call arriving meanwhile does not open a
    // second one.
    brokenFileQuestion = false;
    const QString path = ResultsShown();
    const bool fresh = toolkit::AskQuestion(
        window, Caption(),
        tr("The results file %1 is not a database Zelto can read, or it is damaged (%2).\n\nMove it aside as %3 "
           "and start a new results file? Until then, no results are kept.")
            .arg(path, store->detail(),
                 QFileInfo(path).fileName() + QStringLiteral(".broken-") + QDate::currentDate().toString(Qt::ISODate)),
        tr("Start a new file"), tr("Not now"), false);
    // The store is looked at again, as it may have gone while the question was open. After "Not
    // now" the question returns only when the store reports Broken again.
    if (fresh && store)
        store->StartNewFile();
}
