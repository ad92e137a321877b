// SPDX-License-Identifier: GPL-3.0-or-later
// The window's controls and menu as designed: their names, places, fonts and tab order.
#include "accessiblefield.h"
#include "decks.h"
#include "menus.h"
#include "onecharedit.h"
#include "opponent.h"
#include "panelhost.h"
#include "pictures.h"
#include "pictureview.h"
#include "readonlyedit.h"
#include "settingsmenu.h"
#include "textfit.h"
#include "tfzelto.h"
#include "tgame.h"
#include "windowtexts.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <type_traits>

using toolkit::OneCharEdit;

namespace {
// Works on a copy, so base is left as it was. Bold and underline follow heading both ways: with
// false they are switched off even when base has them. The size is in pixels because the controls
// sit at fixed pixel places.
QFont pixelFont(const QFont &base, int pixelSize, bool heading = false)
{
    QFont font = base;
    font.setPixelSize(pixelSize);
    font.setBold(heading);
    font.setUnderline(heading);
    return font;
}
} // namespace

// The order matters. The menu and the controls must exist before SetAccessibleNames, which
// dereferences the menu bar and the fields, and before the F10 hook and the final resize, which
// read mMenu.
void TfZelto::CreateLayout()
{
    // Set before any control is made: CreateControls and CreateResultAndButton derive the heading,
    // instruction and result fonts from font().
    setFont(pixelFont(font(), 17));
    CreateMenu();
    CreateControls();
    CreateShortcuts();
    SetAccessibleNames();
    toolkit::OpenMenuBarOnF10(mMenu);
    move(103, 107);
    // The menu bar as high as its font needs; the client area as designed.
    resize(660, mMenu->sizeHint().height() + 214);
}

namespace {
// Takes the pointer by reference and so fills the window's own field; client becomes the label's
// parent and owns it. The size is taken from the font at this moment, so a caller that changes the
// font afterwards has to call adjustSize again.
void PlaceLabel(QWidget *client, QLabel *&member, const char *name, const QString &caption, int left, int top)
{
    member = new QLabel(caption, client);
    member->setObjectName(QString::fromLatin1(name));
    member->move(left, top);
    member->adjustSize();
}

// The type of the field passed in decides which widget is made, so a OneCharEdit field gets a
// OneCharEdit and a QLineEdit field a plain one. The height is 31 for each.
template <typename Edit>
void PlaceEdit(QWidget *client, Edit *&member, const char *name, const QString &text, int left, int top, int width)
{
    member = new Edit(client);
    UseAccessibleField(member);
    member->setObjectName(QString::fromLatin1(name));
    member->setText(text);
    member->setGeometry(left, top, width, 31);
}
} // namespace

void TfZelto::CreateControls()
{
    auto *client = new QWidget;
    // The statistics come beside or below the controls, never over them.
    panels = new toolkit::PanelHost(client, this);
    setCentralWidget(panels);

    const auto label = [client](QLabel *&member, const char *name, const QString &caption, int left, int top) {
        PlaceLabel(client, member, name, caption, left, top);
    };
    // A generic lambda, as it has to take both QLineEdit and OneCharEdit fields.
    const auto edit = [client](auto *&member, const char *name, const QString &text, int left, int top, int width) {
        PlaceEdit(client, member, name, text, left, top, width);
    };

    imCard = new toolkit::PictureView(client);
    imCard->setObjectName(QStringLiteral("imCard"));
    imCard->setGeometry(78, 64, game::PictureWidth, game::PictureHeight);
    // Needs imCard, which it paints into, and sets shownNumber to 0, the mark for the designed
    // back.
    ShowDesignedBack();

    stAction = new QLabel(client);
    stAction->setObjectName(QStringLiteral("stAction"));
    stAction->setGeometry(10, 8, 206, 48);
    stAction->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    stAction->setWordWrap(true); // a notice of one long line (a round paused by itself) takes two
    // Comes after setGeometry because the fit uses the label's width, here 206. Both instruction
    // texts are passed, so one font serves for either.
    stAction->setFont(toolkit::FittingFont(pixelFont(font(), 15),
                                           {tr(game::TGame::StartPhaseAction), tr(game::TGame::SequenceAction)},
                                           stAction->width()));

    // The two player columns differ only in their place, names and designed texts.
    const auto column = [&](int left, const QString &player, const QString &stopKey, QLabel *&title, QLabel *&nameLabel,
                            QLineEdit *&name, QLabel *&keyLabel, OneCharEdit *&key, QLabel *&scoreLabel,
                            QLineEdit *&score, const std::array<const char *, 7> &names) {
        // With left = 248 the captions start at 248 and the fields cover 336 to 436; with left =
        // 464 the fields end at 652. These are also the right edges of the result line (10 + 426)
        // and of the button, so moving a column breaks that alignment. Rows are 40 apart, each
        // caption 4 below the top of its field.
        label(title, names[0], player, left, 8);
        title->setFont(pixelFont(font(), 17, true));
        // The label was sized for the plain font; the bold heading is wider and would be cut off.
        title->adjustSize();
        label(nameLabel, names[1], tr("Name"), left, 44);
        // The heading's text is also the first name in the field, for example "Player 1".
        edit(name, names[2], player, left + 88, 40, 100);
        label(keyLabel, names[3], tr("Stop key"), left, 84);
        edit(key, names[4], stopKey, left + 88, 80, 100);
        key->setAlignment(Qt::AlignRight);
        label(scoreLabel, names[5], tr("Score"), left, 124);
        edit(score, names[6], QStringLiteral("0"), left + 88, 120, 100);
        score->setAlignment(Qt::AlignRight);
        score->setReadOnly(true);
        // Tab skips the score, but a click still focuses it, so its text can be selected and
        // copied.
        score->setFocusPolicy(Qt::ClickFocus);
    };
    // The names are used by index: heading, name caption, name, key caption, key, score caption,
    // score. The seven strings must keep the order of the seven fields before them.
    column(248, tr("Player 1"), QStringLiteral("y"), Label1, Label3, edName1, Label4, edKey1, Label5, edScore1,
           {"Label1", "Label3", "edName1", "Label4", "edKey1", "Label5", "edScore1"});
    column(464, tr("Player 2"), QStringLiteral("m"), laPlayer2, laName2, edName2, laKey2, edKey2, laScore2, edScore2,
           {"laPlayer2", "laName2", "edName2", "laKey2", "edKey2", "laScore2", "edScore2"});

    // Comes last, since the tab order and the key connections use the name and key fields of both
    // columns.
    CreateResultAndButton(client);
}

// The result line and the button below the columns, the tab order and the key checks.
void TfZelto::CreateResultAndButton(QWidget *client)
{
    // edEval is null up to here; a non-null value also tells other code that the controls are
    // made.
    PlaceEdit(client, edEval, "edEval", QString(), 10, 176, 426);
    // Fitted to the longest result line within the field's text width, so the field must already
    // have its geometry.
    edEval->setFont(toolkit::FittingFont(font(), {windowtexts::LongestResultLine()}, toolkit::TextWidth(edEval)));
    edEval->setReadOnly(true);
    edEval->setFocusPolicy(Qt::ClickFocus);
    // Called once the scores and the result line all exist, as it restyles them.
    KeepPanels();

    btStart = new QPushButton(tr("Start"), client);
    btStart->setObjectName(QStringLiteral("btStart"));
    btStart->setGeometry(558, 176, 94, 31);
    connect(btStart, &QPushButton::clicked, this, &TfZelto::btStartClick);

    // The computer's name and key fields are read-only; no input method writes there either.
    toolkit::RefuseInputMethodWhileReadOnly(edName2);
    toolkit::RefuseInputMethodWhileReadOnly(edKey2);

    // Builds the chain link by link: button, name 1, key 1, name 2, key 2. The scores and the
    // result line stay out of it through their click-only focus.
    setTabOrder(btStart, edName1);
    setTabOrder(edName1, edKey1);
    setTabOrder(edKey1, edName2);
    setTabOrder(edName2, edKey2);
    btStart->setFocus();

    // Connected after the designed texts are in: loading the layout raises no key check.
    connect(edKey1, &QLineEdit::textChanged, this, &TfZelto::edKey1Change);
    connect(edKey2, &QLineEdit::textChanged, this, &TfZelto::edKey2Change);
}

// Menus and items appear in the order they are added here. mSettings has to be made before
// CreateSettingsItems and CreateDeckMenus, which add to it.
void TfZelto::CreateMenu()
{
    mMenu = menuBar();
    mMenu->setObjectName(QStringLiteral("mMenu"));

    // A parent alone does not put a QMenu on show; adding its menuAction does. The action carries
    // the same object name as the menu, so either can be found by it.
    const auto submenu = [](QWidget *parent, QMenu *&member, const char *name, const QString &caption) {
        member = new QMenu(caption, parent);
        member->setObjectName(QString::fromLatin1(name));
        member->menuAction()->setObjectName(QString::fromLatin1(name));
        parent->addAction(member->menuAction());
    };
    const auto item = [this](QMenu *menu, QAction *&member, const char *name, const QString &caption,
                             void (TfZelto::*handler)()) {
        member = new QAction(caption, menu);
        member->setObjectName(QString::fromLatin1(name));
        menu->addAction(member);
        connect(member, &QAction::triggered, this, handler);
    };

    submenu(mMenu, mGame, "mGame", tr("Game"));
    item(mGame, mGameNew, "mGameNew", tr("New"), &TfZelto::mGameNewClick);
    item(mGame, mGameStatistics, "mGameStatistics", tr("Statistics"), &TfZelto::mGameStatisticsClick);
    item(mGame, mGameExit, "mGameExit", tr("Exit"), &TfZelto::mGameExitClick);

    submenu(mMenu, mSettings, "mSettings", tr("Settings"));
    CreateSettingsItems();

    mSettings->addSeparator();
    CreateDeckMenus();

    mSettings->addSeparator();
    mSettingsRemember = toolkit::AddCheckItem(mSettings, QStringLiteral("mSettingsRemember"),
                                              tr("Remember settings and results"), false);
    // Connected to triggered, which a setChecked from code does not emit, so showing the mark does
    // not run the handler.
    connect(mSettingsRemember, &QAction::triggered, this, &TfZelto::mSettingsRememberClick);

    submenu(mMenu, mHelp, "mHelp", tr("Help"));
    item(mHelp, mHelpHowToPlay, "mHelpHowToPlay", tr("How to play"), &TfZelto::mHelpHowToPlayClick);
    item(mHelp, mHelpHelp, "mHelpHelp", tr("Help"), &TfZelto::mHelpHelpClick);
    item(mHelp, mHelpAbout, "mHelpAbout", tr("About"), &TfZelto::mHelpAboutClick);
}

// The Settings menu's groups of check items, each group's items from the one table.
void TfZelto::CreateSettingsItems()
{
    const auto submenu = [this](QMenu *&member, const char *name, const QString &caption) {
        member = new QMenu(caption, mSettings);
        member->setObjectName(QString::fromLatin1(name));
        member->menuAction()->setObjectName(QString::fromLatin1(name));
        mSettings->addAction(member->menuAction());
    };
    // The outer table gives the order of the submenus; for each one the inner loop picks the rows
    // of its group, in table order. A new setting of an existing group therefore needs a row, a
    // field and a handler, but no change here.
    for (const SettingsMenu::Submenu &group : SettingsMenu::Submenus) {
        if (group.group == SettingGroup::Time) {
            MenuItem1 = mSettings->addSeparator();
            MenuItem1->setObjectName(QStringLiteral("MenuItem1"));
        }
        // Has to precede the inner loop, which adds its items to the menu made here.
        submenu(this->*group.member, group.name, tr(group.caption));
        for (const SettingsMenu::Item &row : SettingsMenu::Items) {
            if (row.group != group.group)
                continue;
            this->*row.member =
                toolkit::AddCheckItem(this->*group.member, QString::fromLatin1(row.name), tr(row.caption), false);
            connect(this->*row.member, &QAction::triggered, this, row.handler);
        }
        // What follows is for the Players group alone and puts Opponent right after it. Code meant
        // for each group belongs above this line.
        if (group.group != SettingGroup::Players)
            continue;
        submenu(mSettingsOpponent, "mSettingsOpponent", tr("Opponent"));
        for (std::size_t i = 0; i < mSettingsOpponentItems.size(); ++i) {
            // The index is the TOpponent value, so the array and the enum must keep the same
            // order. A null level stands for a person: its item is named mSettingsOpponentPerson,
            // the others end in their level's id.
            const game::TOpponentLevel *level = game::OpponentLevel(game::TOpponent(i));
            mSettingsOpponentItems[i] = toolkit::AddCheckItem(mSettingsOpponent,
                                                              QStringLiteral("mSettingsOpponent") +
                                                                  QString::fromLatin1(level ? level->id : "Person"),
                                                              level ? tr(level->menuText) : tr("A person"), false);
            // i is captured by value, since the loop is long over when the item is clicked.
            connect(mSettingsOpponentItems[i], &QAction::triggered, this,
                    [this, i] { mSettingsOpponentClick(game::TOpponent(i)); });
        }
    }
}

// What a screen reader says for each control; labels and the button speak their captions.
void TfZelto::SetAccessibleNames()
{
    mMenu->setAccessibleName(tr("Menu"));
    // The search is recursive and so reaches the submenus too, but a menu made after this call
    // gets no accessible name from it.
    for (QMenu *menu : findChildren<QMenu *>())
        menu->setAccessibleName(menu->title());            // an open menu says which one it is
    imCard->setAccessibleDescription(tr("Card on show"));  // its name is the card's (see ShowPicture)
    stAction->setAccessibleDescription(tr("Instruction")); // its name is its text (see Render)
    edName1->setAccessibleName(tr("Player 1 name"));
    edKey1->setAccessibleName(tr("Player 1 stop key"));
    edScore1->setAccessibleName(tr("Player 1 score"));
    edName2->setAccessibleName(tr("Player 2 name"));
    edKey2->setAccessibleName(tr("Player 2 stop key"));
    edScore2->setAccessibleName(tr("Player 2 score"));
    edEval->setAccessibleName(tr("Result of the last reaction"));
}
