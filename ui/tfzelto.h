#pragma once

#include "tgame.h"

#include <QMainWindow>

class OneCharEdit;
class PictureView;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class SteadyTimer;

// The game's one window. Its handlers read the controls, call the game and show what the game
// now says; the rules live in TGame.
class TfZelto : public QMainWindow {
    Q_OBJECT

public:
    static constexpr const char *DesignedBack = ":/resources/back.png";

    explicit TfZelto(QWidget *parent = nullptr);

    TGame game;

    // Controls, named as designed (also their objectName).
    PictureView *imCard;
    QLabel *stAction;
    QLabel *Label1;
    QLabel *Label3;
    QLineEdit *edName1;
    QLabel *Label4;
    OneCharEdit *edKey1;
    QLabel *Label5;
    QLineEdit *edScore1;
    QLabel *laPlayer2;
    QLabel *laName2;
    QLineEdit *edName2;
    QLabel *laKey2;
    OneCharEdit *edKey2;
    QLabel *laScore2;
    QLineEdit *edScore2;
    QLineEdit *edEval;
    QPushButton *btStart;
    SteadyTimer *tiZelto;

    QMenuBar *mMenu;
    QMenu *mGame;
    QAction *mGameNew;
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

public slots:
    void FormCreate();
    void FormUTF8KeyPress(const QString &UTF8Key);
    void mGameNewClick();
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

private:
    void CreateControls();
    void CreateMenu();
    void SetAccessibleNames();
    void ShowPicture(int pictureNumber);
    void ShowGame();
    void ShowPlayer2Column();
    void SetWrongCardScoring(QAction *item, double factor);
    void SetBadSuitScoring(QAction *item, double factor);
    void SetTimeInterval(QAction *item, int ms);

    // Runs one step of a handler; an error it raises is reported once, after the window shows
    // the game's new state.
    template <typename Step> void Guarded(Step step);
};
