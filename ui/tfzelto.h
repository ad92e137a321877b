// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "remembered.h"
#include "stoprecord.h"
#include "tgame.h"
#include "tsettings.h"

#include <QFont>
#include <QHash>
#include <QMainWindow>
#include <QPixmap>
#include <array>

namespace toolkit {
class OneCharEdit;
class PanelHost;
class PictureView;
} // namespace toolkit
namespace timing {
class Deadline;
class PacingClock;
class PresentationClock;
struct FrameOnset;
} // namespace timing
class Recorder;
class TfHowToPlay;
struct THowToPlay;
class TfStatistics;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

// The game's one window. Its handlers read the controls, call the game and show what the game
// now says; the rules live in TGame.
class TfZelto : public QMainWindow {
    Q_OBJECT

public:
    static constexpr const char *DesignedBack = ":/resources/back.png";

    // A window with these settings; the check marks of the Settings menu show them.
    explicit TfZelto(const game::TSettings &settings = {}, QWidget *parent = nullptr);
    // A window as remembered: the settings, the names and keys, and whether to remember them and
    // keep the results (app/main.cpp starts the program with what LoadRemembered() gives).
    explicit TfZelto(const TRemembered &remembered, QWidget *parent = nullptr);
    ~TfZelto() override;

    // The game as it now stands, to read: its settings, round, cards, scores and log of stops.
    const game::TGame &Game() const { return game; }

signals:
    // What happened in the game, for the recorder: a stop judged (under the settings in force, with
    // the names and the second seat of the game), a game ended by New or the end of the window, a
    // round started, paused or ended.
    void stopJudged(const game::TSettings &settings, const TScoredStop &stop, const TNames &names,
                    TSecondSeat opponent);
    void gameEnded();
    void roundStateChanged(bool running);

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private slots:
    void FormCreate();
    // A typed character, typed at pressNs on the monotonic clock.
    void FormUTF8KeyPress(const QString &UTF8Key, std::int64_t pressNs);
    void mGameNewClick();
    void mGameStatisticsClick();
    void mGameExitClick();
    void btStartClick();
    void tiZeltoTimer();
    // The screen showed the card of `serial`: the game counts its reactions from then.
    void CardPresented(std::uint64_t serial, const timing::FrameOnset &onset);
    // The computer's press is due.
    void tiOpponentTimer();
    // The presentation clock's onset of the card of that serial (TGame::LastCardSerial after its tick).
    void CardOnsetReported(std::uint64_t serial, std::int64_t onsetNs, game::TOnsetSource source);
    void edKey1Change();
    void edKey2Change();
    void mSettingsPlayers1Click();
    void mSettingsPlayers2Click();
    // An item of Settings > Opponent: a person, or a computer's level.
    void mSettingsOpponentClick(game::TOpponent opponent);
    void mSettingsWrongCardSimpleClick();
    void mSettingsWrongCardDoubleClick();
    void mSettingsBadSuitNormalClick();
    void mSettingsBadSuitHalfDebitClick();
    void mSettingsBadSuitHalfCreditClick();
    void mSettingsTime25Click();
    void mSettingsTime50Click();
    void mSettingsTime100Click();
    void mSettingsTime200Click();
    void mSettingsRememberClick();
    // An item of Settings > Deck: its pictures from the next card on.
    void mSettingsDeckClick(game::TDeckStyle deck);
    // An item of Settings > Card size: the card on show at once at that size, the window fitted to it.
    void mSettingsCardSizeClick(game::TCardSize size);
    // The Pause key: pauses a running round, resumes a paused one, as the button does.
    void acPauseClick();
    void mHelpHowToPlayClick();
    void mHelpHelpClick();
    void mHelpAboutClick();

private:
    friend struct SettingsMenu; // the rows of the Settings menu name its items

    void CreateControls();
    // The result line and the scores drawn in the application's style, their frames kept.
    void KeepPanels();
    void CreateLayout();
    void CreateClocks();
    void CreateMenu();
    void CreateSettingsItems();
    void CreateResultAndButton(QWidget *client);
    void SetAccessibleNames();
    // Shows a picture in imCard and paints it at once; returns why it could not, or nothing when it
    // is on show (since paintedNs). A picture decoded ahead is taken from memory. A card's serial
    // (not 0) has the presentation clock tell when the screen showed it.
    QString ShowPicture(int pictureNumber, std::uint64_t serial = 0);
    // Reads a picture file of the deck, made ready for imCard at the card size; returns why it could not.
    QString ReadCardPicture(int pictureNumber, game::TDeckStyle deck, QPixmap &picture) const;
    // The card's place and the window's size for the card size chosen; the picture on show drawn
    // again at that size, from the deck it was shown from.
    void ApplyCardSize();
    // Settings > Deck and Card size, in the Settings menu as it is being made; their check marks,
    // part of ShowSettings.
    void CreateDeckMenus();
    void ShowDeckSettings();
    // The deck, when all its pictures are there; else the classic deck, with one box that says why.
    game::TDeckStyle UsableDeck(game::TDeckStyle deck);
    void ShowDesignedBack();
    // Shortcuts that are no menu item's, and the menu items' own.
    void CreateShortcuts();
    THowToPlay HowToPlayFacts() const;
    void RefreshHowToPlay();
    // Decodes the picture of the next tick, in the idle time after a tick.
    void DecodeAhead();
    // Shows what the game now says: the texts and scores, the result line, the pacer.
    void Render();
    void RenderResultLine(const game::TView &view);
    QString ShownResult(const QString &line);
    void RenderPacer(const game::TView &view);
    void RenderOpponent(const game::TView &view);
    // The one report of a picture that could not be shown (nothing for an empty failure).
    void ReportPictureFailure(const QString &failure);
    void ShowPlayer2Column();
    // The check marks of the Settings menu, from the game's settings.
    void ShowSettings();
    // A settings item was clicked: its value goes into the settings, the marks follow.
    void ChooseSetting(QAction *TfZelto::*member);
    void RefreshStatistics();
    // How card onsets are measured on this desktop, the frames a card lasts and how the last
    // round's cards landed, in a few lines for the statistics window.
    QString OnsetDescription() const;
    // A running round pauses by itself: the window was hidden, or the keyboard went elsewhere.
    void PauseHidden();
    void CheckKeyboard();

    // The settings written at each change, while the player wants them remembered.
    void SaveSettings();
    // Tells of a judged stop (stopJudged), the result line's personal best cleared for it.
    void TellStop(const game::TStop &stop);
    void CreateRecorder(bool remembering);

    game::TGame game;

    // Controls, named as designed (also their objectName).
    toolkit::PictureView *imCard;
    QLabel *stAction;
    QLabel *Label1;
    QLabel *Label3;
    QLineEdit *edName1;
    QLabel *Label4;
    toolkit::OneCharEdit *edKey1;
    QLabel *Label5;
    QLineEdit *edScore1;
    QLabel *laPlayer2;
    QLabel *laName2;
    QLineEdit *edName2;
    QLabel *laKey2;
    toolkit::OneCharEdit *edKey2;
    QLabel *laScore2;
    QLineEdit *edScore2;
    QLineEdit *edEval = nullptr; // also: the controls are made
    QPushButton *btStart;
    timing::PacingClock *tiZelto;
    timing::PresentationClock *presentation; // when the screen showed each card
    std::int64_t paintedNs = 0;              // the end of the last paint of ShowPicture that painted
    bool cardPainted = false;                // whether the last ShowPicture painted its card
    bool hadKeyboard = false;                // the program had the keyboard once
    static constexpr int KeyboardLossMs = 30;
    timing::Deadline *tiOpponent;        // the computer's next press
    toolkit::PanelHost *panels;          // the controls, and the statistics beside or below them
    TfStatistics *fStatistics = nullptr; // made when first opened
    TfHowToPlay *fHowToPlay = nullptr;   // made when first opened; a window of its own, no child
    QStyle *keptPanels = nullptr;        // the style of the result line and the scores

    QMenuBar *mMenu;
    QMenu *mGame;
    QAction *mGameNew;
    QAction *mGameStatistics;
    QAction *mGameExit;
    QMenu *mSettings;
    QMenu *mSettingsPlayers;
    QAction *mSettingsPlayers1;
    QAction *mSettingsPlayers2;
    QMenu *mSettingsOpponent;
    // "A person" (mSettingsOpponentPerson), then a computer of each level (mSettingsOpponentBeginner
    // ...), in the order of TOpponent.
    std::array<QAction *, 1 + game::OpponentLevels.size()> mSettingsOpponentItems;
    QMenu *mSettingsWrongCard;
    QAction *mSettingsWrongCardSimple;
    QAction *mSettingsWrongCardDouble;
    QMenu *mSettingsBadSuit;
    QAction *mSettingsBadSuitNormal;
    QAction *mSettingsBadSuitHalfDebit;
    QAction *mSettingsBadSuitHalfCredit;
    QAction *MenuItem1;
    QMenu *mSettingsTime;
    QAction *mSettingsTime25;
    QAction *mSettingsTime50;
    QAction *mSettingsTime100;
    QAction *mSettingsTime200;
    QMenu *mSettingsDeck;
    std::array<QAction *, 3> mSettingsDeckItems; // in the order of TDeckStyle
    QMenu *mSettingsCardSize;
    std::array<QAction *, 2> mSettingsCardSizeItems; // in the order of TCardSize
    QAction *mSettingsRemember;
    QAction *acPause;          // the Pause key, no menu item
    QAction *acHideStatistics; // Esc, while the statistics show
    QMenu *mHelp;
    QAction *mHelpHowToPlay;
    QAction *mHelpHelp;
    QAction *mHelpAbout;

    game::TSettings initialSettings; // given at construction, taken by FormCreate
    QString resultLine;              // the whole result line; the field may shorten it
    // The result lines as the field shows them, for the font and width they were fitted to: a game
    // has few, and shortening one measures it twice.
    struct {
        QFont font;
        int width = -1;
        QHash<QString, QString> lines;
    } shownResults;
    QString personalBest; // what the result line's stop beat, for its tip

    Recorder *recorder = nullptr; // remembers the settings and keeps the results, when asked to

    // The picture on show and the deck it came from; 0 for the designed back.
    int shownNumber = 0;
    game::TDeckStyle shownDeck = game::TDeckStyle::Classic;
    int aheadNumber = 0; // the picture decoded ahead, 0 for none
    QPixmap aheadPicture;
    bool realtime = false; // the GUI thread asked for real-time priority for a round
};
