// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "reactionlog.h"
#include "tgame.h"

#include <QMainWindow>
#include <QPixmap>

namespace toolkit {
class OneCharEdit;
class PictureView;
class PacingClock;
} // namespace toolkit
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

    explicit TfZelto(QWidget *parent = nullptr);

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
    QLineEdit *edEval;
    QPushButton *btStart;
    toolkit::PacingClock *tiZelto;
    TfStatistics *fStatistics = nullptr; // made when first opened

    QMenuBar *mMenu;
    QMenu *mGame;
    QAction *mGameNew;
    QAction *mGameStatistics;
    QAction *mGameExit;
    QMenu *mSettings;
    QMenu *mSettingsPlayers;
    QAction *mSettingsPlayers1;
    QAction *mSettingsPlayers2;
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
    QMenu *mHelp;
    QAction *mHelpHelp;
    QAction *mHelpAbout;

    // The judged stops of the game, emptied by New.
    const game::TReactionLog &Reactions() const { return reactions; }

public slots:
    void FormCreate();
    // A typed character, typed at pressNs on the monotonic clock; without a time, typed now.
    void FormUTF8KeyPress(const QString &UTF8Key);
    void FormUTF8KeyPress(const QString &UTF8Key, std::int64_t pressNs);
    void mGameNewClick();
    void mGameStatisticsClick();
    void mGameExitClick();
    void btStartClick();
    void tiZeltoTimer();
    void edKey1Change();
    void edKey2Change();
    void mSettingsPlayers1Click();
    void mSettingsPlayers2Click();
    void mSettingsWrongCardSimpleClick();
    void mSettingsWrongCardDoubleClick();
    void mSettingsBadSuitNormalClick();
    void mSettingsBadSuitHalfDebitClick();
    void mSettingsBadSuitHalfCreditClick();
    void mSettingsTime25Click();
    void mSettingsTime50Click();
    void mSettingsTime100Click();
    void mSettingsTime200Click();
    void mHelpHelpClick();
    void mHelpAboutClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void CreateControls();
    void CreateMenu();
    void SetAccessibleNames();
    // Shows a picture in imCard and paints it at once; returns why it could not, or nothing when it
    // is on show. A picture decoded ahead is taken from memory.
    QString ShowPicture(int pictureNumber);
    // Reads a picture file, made ready for imCard; returns why it could not.
    QString ReadCardPicture(int pictureNumber, QPixmap &picture) const;
    // Decodes the picture of the next tick, in the idle time after a tick.
    void DecodeAhead();
    // Shows what the game now says: texts, scores, result line, and the pacer's state.
    void Render();
    // The one report of a picture that could not be shown (nothing for an empty failure).
    void ReportPictureFailure(const QString &failure);
    void ShowPlayer2Column();
    // A settings item was clicked: its group's check marks, then its value.
    void ChooseSetting(QAction *TfZelto::*member);
    void RefreshStatistics();

    game::TReactionLog reactions;
    QString resultLine;                           // the whole result line; the field may shorten it
    std::optional<std::int64_t> resultReactionNs; // of the stop the result line reports

    int aheadNumber = 0; // the picture decoded ahead, 0 for none
    QPixmap aheadPicture;
    bool realtime = false; // the GUI thread asked for real-time priority for a round
};
