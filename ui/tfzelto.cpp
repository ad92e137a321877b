#include "tfzelto.h"

#include "checkmarks.h"
#include "deck.h"
#include "menubarkeys.h"
#include "messages.h"
#include "onecharedit.h"
#include "pictureview.h"
#include "previewapplication.h"
#include "random.h"
#include "steadytimer.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <array>
#include <chrono>

namespace {
constexpr int MenuBarHeight = 25;

const QString HelpText = QStringLiteral(
    "The aim of the game is simple: Take a card deck, shuffle it and show the first card to the players. "
    "Then hide the card in the deck and show all the cards one by one. If the initial card appears, "
    "the player, who pushed \"his\" keyboard key, scores. If he pushes for a wrong card, his score is debited.");
const QString AboutText = QStringLiteral("Cards reaction game for 1 or 2 players.\r\nVersion 1.0, August 2019.");

QFont pixelFont(const QFont &base, int pixelSize, bool heading = false)
{
    QFont font = base;
    font.setPixelSize(pixelSize);
    font.setBold(heading);
    font.setUnderline(heading);
    return font;
}

// The texts of the action and of the result line are wider than their designed places in a common
// sans face; a narrower cut of the same height fits them.
QFont narrow(QFont font)
{
    font.setStretch(QFont::SemiCondensed);
    return font;
}

QString fromUtf8(const std::string &text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void setTextIfChanged(QLineEdit *edit, const QString &text)
{
    if (edit->text() != text)
        edit->setText(text);
}

TPlayerEntry entryOf(const QLineEdit *name, const QLineEdit *key)
{
    return {name->text().toStdString(), key->text().toStdString()};
}
} // namespace

TfZelto::TfZelto(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("fZelto"));
    setWindowTitle(QStringLiteral("Card reaction game"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(pixelFont(font(), 17));

    CreateMenu();
    CreateControls();
    SetAccessibleNames();
    OpenMenuBarOnF10(mMenu);
    move(103, 107);
    resize(660, MenuBarHeight + 214);

    tiZelto = new SteadyTimer(this);
    tiZelto->setObjectName(QStringLiteral("tiZelto"));
    connect(tiZelto, &QTimer::timeout, this, &TfZelto::tiZeltoTimer);

    game.showPicture = [this](int number) { ShowPicture(number); };
    PreviewApplication::installKeyPreview(this, [this](const QString &text) { FormUTF8KeyPress(text); });

    FormCreate();
}

void TfZelto::CreateControls()
{
    auto *client = new QWidget(this);
    setCentralWidget(client);

    const auto label = [client](QLabel *&member, const char *name, const QString &caption, int left, int top) {
        member = new QLabel(caption, client);
        member->setObjectName(QString::fromLatin1(name));
        member->move(left, top);
        member->adjustSize();
    };
    const auto edit = [client](auto *&member, const char *name, const QString &text, int left, int top, int width) {
        using Edit = std::remove_pointer_t<std::remove_reference_t<decltype(member)>>;
        member = new Edit(client);
        member->setObjectName(QString::fromLatin1(name));
        member->setText(text);
        member->setGeometry(left, top, width, 31);
    };

    imCard = new PictureView(client);
    imCard->setObjectName(QStringLiteral("imCard"));
    imCard->setGeometry(78, 64, 71, 96);
    imCard->setPicture(QPixmap(QString::fromLatin1(DesignedBack)));

    stAction = new QLabel(client);
    stAction->setObjectName(QStringLiteral("stAction"));
    stAction->setGeometry(10, 8, 206, 48);
    stAction->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    stAction->setFont(narrow(pixelFont(font(), 15)));

    // The two player columns differ only in their place, names and designed texts.
    const auto column = [&](int left, const QString &player, const QString &stopKey, QLabel *&title, QLabel *&nameLabel,
                            QLineEdit *&name, QLabel *&keyLabel, OneCharEdit *&key, QLabel *&scoreLabel,
                            QLineEdit *&score, const std::array<const char *, 7> &names) {
        label(title, names[0], player, left, 8);
        title->setFont(pixelFont(font(), 17, true));
        title->adjustSize();
        label(nameLabel, names[1], QStringLiteral("Name"), left, 44);
        edit(name, names[2], player, left + 88, 40, 100);
        label(keyLabel, names[3], QStringLiteral("Stop key"), left, 84);
        edit(key, names[4], stopKey, left + 88, 80, 100);
        key->setAlignment(Qt::AlignRight);
        label(scoreLabel, names[5], QStringLiteral("Score"), left, 124);
        edit(score, names[6], QStringLiteral("0"), left + 88, 120, 100);
        score->setAlignment(Qt::AlignRight);
        score->setReadOnly(true);
        score->setFocusPolicy(Qt::ClickFocus);
    };
    column(248, QStringLiteral("Player 1"), QStringLiteral("y"), Label1, Label3, edName1, Label4, edKey1, Label5,
           edScore1, {"Label1", "Label3", "edName1", "Label4", "edKey1", "Label5", "edScore1"});
    column(464, QStringLiteral("Player 2"), QStringLiteral("m"), laPlayer2, laName2, edName2, laKey2, edKey2, laScore2,
           edScore2, {"laPlayer2", "laName2", "edName2", "laKey2", "edKey2", "laScore2", "edScore2"});

    edit(edEval, "edEval", QString(), 10, 176, 426);
    edEval->setFont(narrow(font()));
    edEval->setReadOnly(true);
    edEval->setFocusPolicy(Qt::ClickFocus);

    btStart = new QPushButton(QStringLiteral("Start"), client);
    btStart->setObjectName(QStringLiteral("btStart"));
    btStart->setGeometry(558, 176, 94, 31);
    connect(btStart, &QPushButton::clicked, this, &TfZelto::btStartClick);

    setTabOrder(btStart, edName1);
    setTabOrder(edName1, edKey1);
    setTabOrder(edKey1, edName2);
    setTabOrder(edName2, edKey2);
    btStart->setFocus();

    // Connected after the designed texts are in: loading the layout raises no key check.
    connect(edKey1, &QLineEdit::textChanged, this, &TfZelto::edKey1Change);
    connect(edKey2, &QLineEdit::textChanged, this, &TfZelto::edKey2Change);
}

void TfZelto::CreateMenu()
{
    mMenu = menuBar();
    mMenu->setObjectName(QStringLiteral("mMenu"));
    mMenu->setFixedHeight(MenuBarHeight);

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
    const auto checkItem = [this](QMenu *menu, QAction *&member, const char *name, const QString &caption, bool checked,
                                  void (TfZelto::*handler)()) {
        member = AddCheckItem(menu, QString::fromLatin1(name), caption, checked);
        connect(member, &QAction::triggered, this, handler);
    };

    submenu(mMenu, mGame, "mGame", QStringLiteral("Game"));
    item(mGame, mGameNew, "mGameNew", QStringLiteral("New"), &TfZelto::mGameNewClick);
    item(mGame, mGameExit, "mGameExit", QStringLiteral("Exit"), &TfZelto::mGameExitClick);

    submenu(mMenu, mSettings, "mSettings", QStringLiteral("Settings"));
    submenu(mSettings, mSettingsPlayers, "mSettingsPlayers", QStringLiteral("Number of players"));
    checkItem(mSettingsPlayers, mSettingsPlayers1, "mSettingsPlayers1", QStringLiteral("1 player"), false,
              &TfZelto::mSettingsPlayers1Click);
    checkItem(mSettingsPlayers, mSettingsPlayers2, "mSettingsPlayers2", QStringLiteral("2 players"), true,
              &TfZelto::mSettingsPlayers2Click);
    submenu(mSettings, mSettingsWrongCard, "mSettingsWrongCard", QStringLiteral("Wrong card scoring"));
    checkItem(mSettingsWrongCard, mSettingsWrongCardSimple, "mSettingsWrongCardSimple", QStringLiteral("Simple"), false,
              &TfZelto::mSettingsWrongCardSimpleClick);
    checkItem(mSettingsWrongCard, mSettingsWrongCardDouble, "mSettingsWrongCardDouble", QStringLiteral("Double"), true,
              &TfZelto::mSettingsWrongCardDoubleClick);
    submenu(mSettings, mSettingsBadSuit, "mSettingsBadSuit", QStringLiteral("Bad suit scoring"));
    checkItem(mSettingsBadSuit, mSettingsBadSuitNormal, "mSettingsBadSuitNormal", QStringLiteral("Normal"), true,
              &TfZelto::mSettingsBadSuitNormalClick);
    checkItem(mSettingsBadSuit, mSettingsBadSuitHalfDebit, "mSettingsBadSuitHalfDebit", QStringLiteral("Half debit"),
              false, &TfZelto::mSettingsBadSuitHalfDebitClick);
    checkItem(mSettingsBadSuit, mSettingsBadSuitHalfCredit, "mSettingsBadSuitHalfCredit", QStringLiteral("Half credit"),
              false, &TfZelto::mSettingsBadSuitHalfCreditClick);
    MenuItem1 = mSettings->addSeparator();
    MenuItem1->setObjectName(QStringLiteral("MenuItem1"));
    submenu(mSettings, mSettingsTime, "mSettingsTime", QStringLiteral("Time interval"));
    checkItem(mSettingsTime, mSettingsTime25, "mSettingsTime25", QStringLiteral("0.25 swc"), false,
              &TfZelto::mSettingsTime25Click);
    checkItem(mSettingsTime, mSettingsTime50, "mSettingsTime50", QStringLiteral("0.50 sec"), true,
              &TfZelto::mSettingsTime50Click);
    checkItem(mSettingsTime, mSettingsTime100, "mSettingsTime100", QStringLiteral("1.00 secs"), false,
              &TfZelto::mSettingsTime100Click);
    checkItem(mSettingsTime, mSettingsTime200, "mSettingsTime200", QStringLiteral("2.00 secs"), false,
              &TfZelto::mSettingsTime200Click);

    submenu(mMenu, mHelp, "mHelp", QStringLiteral("Help"));
    item(mHelp, mHelpHelp, "mHelpHelp", QStringLiteral("Help"), &TfZelto::mHelpHelpClick);
    item(mHelp, mHelpAbout, "mHelpAbout", QStringLiteral("About"), &TfZelto::mHelpAboutClick);
}

void TfZelto::FormCreate()
{
    // The settings' defaults are TGame's initial values, matching the designed check marks.
    using namespace std::chrono;
    RandSeed(static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count()));
    mGameNew->trigger();
}

template <typename Step> void TfZelto::Guarded(Step step)
{
    QString failure;
    try {
        step();
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    ShowGame();
    if (!failure.isEmpty())
        ReportHandlerError(this, failure);
}

void TfZelto::ShowPicture(int pictureNumber)
{
    imCard->loadFromFile(fromUtf8(PicturePath(pictureNumber)));
}

void TfZelto::ShowGame()
{
    btStart->setText(QString::fromLatin1(game.Caption()));
    stAction->setText(fromUtf8(game.sAction));
    setTextIfChanged(edScore1, QString::number(game.iScore1));
    setTextIfChanged(edScore2, QString::number(game.iScore2));
    if (const QString line = fromUtf8(game.sEval); line != edEval->text()) {
        edEval->setText(line);
        edEval->home(false); // a line too long for the field shows its start
    }
    QPalette evalPalette;
    if (game.evalColour)
        evalPalette.setColor(QPalette::Base, QColor::fromRgb(static_cast<QRgb>(*game.evalColour)));
    edEval->setPalette(evalPalette);

    // Stop first, so that a stopped timer only stores its next interval instead of restarting.
    if (!game.bTimerEnabled)
        tiZelto->setEnabled(false);
    tiZelto->requestInterval(game.iTimerInterval);
    tiZelto->setEnabled(game.bTimerEnabled);
}

void TfZelto::ShowPlayer2Column()
{
    const bool shown = game.iPlayers == 2;
    if (!shown) {
        edName2->clear();
        edKey2->clear();
    }
    for (QWidget *control :
         {static_cast<QWidget *>(laPlayer2), static_cast<QWidget *>(laName2), static_cast<QWidget *>(edName2),
          static_cast<QWidget *>(laKey2), static_cast<QWidget *>(edKey2), static_cast<QWidget *>(laScore2),
          static_cast<QWidget *>(edScore2)})
        control->setVisible(shown);
}

void TfZelto::mGameNewClick()
{
    Guarded([this] {
        const auto column = qScopeGuard([this] { ShowPlayer2Column(); });
        game.New(mSettingsPlayers1->isChecked());
    });
}

void TfZelto::mGameExitClick()
{
    close();
}

void TfZelto::btStartClick()
{
    game.StartClick();
    ShowGame();
}

void TfZelto::tiZeltoTimer()
{
    Guarded([this] { game.Tick(); });
}

void TfZelto::FormUTF8KeyPress(const QString &UTF8Key)
{
    if (game.React(UTF8Key.toStdString(), entryOf(edName1, edKey1), entryOf(edName2, edKey2)))
        ShowGame();
}

namespace {
void refuseDuplicateKey(QWidget *window, QLineEdit *changed)
{
    ShowMessage(window, MessageKind::Error, QStringLiteral("Player keys"),
                QStringLiteral("You must use a different key for each player!"));
    changed->clear();
}
} // namespace

void TfZelto::edKey1Change()
{
    if (edKey1->text().isEmpty())
        return;
    if (edKey1->text() == edKey2->text())
        refuseDuplicateKey(this, edKey1);
}

void TfZelto::edKey2Change()
{
    if (game.iPlayers == 1) {
        edKey2->clear();
        return;
    }
    if (edKey2->text().isEmpty())
        return;
    if (edKey2->text() == edKey1->text())
        refuseDuplicateKey(this, edKey2);
}

void TfZelto::mSettingsPlayers1Click()
{
    CheckOnly({mSettingsPlayers1, mSettingsPlayers2}, mSettingsPlayers1);
}

void TfZelto::mSettingsPlayers2Click()
{
    CheckOnly({mSettingsPlayers1, mSettingsPlayers2}, mSettingsPlayers2);
}

void TfZelto::SetWrongCardScoring(QAction *item, double factor)
{
    CheckOnly({mSettingsWrongCardSimple, mSettingsWrongCardDouble}, item);
    game.rWrongCardFactor = factor;
}

void TfZelto::mSettingsWrongCardSimpleClick()
{
    SetWrongCardScoring(mSettingsWrongCardSimple, 1.0);
}

void TfZelto::mSettingsWrongCardDoubleClick()
{
    SetWrongCardScoring(mSettingsWrongCardDouble, 2.0);
}

void TfZelto::SetBadSuitScoring(QAction *item, double factor)
{
    CheckOnly({mSettingsBadSuitNormal, mSettingsBadSuitHalfDebit, mSettingsBadSuitHalfCredit}, item);
    game.rBadSuitFactor = factor;
}

void TfZelto::mSettingsBadSuitNormalClick()
{
    SetBadSuitScoring(mSettingsBadSuitNormal, -1.0);
}

void TfZelto::mSettingsBadSuitHalfDebitClick()
{
    SetBadSuitScoring(mSettingsBadSuitHalfDebit, -0.5);
}

void TfZelto::mSettingsBadSuitHalfCreditClick()
{
    SetBadSuitScoring(mSettingsBadSuitHalfCredit, 0.5);
}

void TfZelto::SetTimeInterval(QAction *item, int ms)
{
    CheckOnly({mSettingsTime25, mSettingsTime50, mSettingsTime100, mSettingsTime200}, item);
    game.iInterval = ms;
}

void TfZelto::mSettingsTime25Click()
{
    SetTimeInterval(mSettingsTime25, 250);
}

void TfZelto::mSettingsTime50Click()
{
    SetTimeInterval(mSettingsTime50, 500);
}

void TfZelto::mSettingsTime100Click()
{
    SetTimeInterval(mSettingsTime100, 1000);
}

void TfZelto::mSettingsTime200Click()
{
    SetTimeInterval(mSettingsTime200, 2000);
}

void TfZelto::mHelpHelpClick()
{
    ShowMessage(this, MessageKind::Information, QStringLiteral("\"Zelto\" help"), HelpText);
}

void TfZelto::mHelpAboutClick()
{
    ShowMessage(this, MessageKind::Information, QStringLiteral("About \"Zelto\""), AboutText);
}

// What a screen reader says for each control; labels and the button speak their captions.
void TfZelto::SetAccessibleNames()
{
    mMenu->setAccessibleName(QStringLiteral("Menu"));
    for (QMenu *menu : findChildren<QMenu *>())
        menu->setAccessibleName(menu->title()); // an open menu says which one it is
    imCard->setAccessibleName(QStringLiteral("Card on show"));
    stAction->setAccessibleName(QStringLiteral("Instruction"));
    edName1->setAccessibleName(QStringLiteral("Player 1 name"));
    edKey1->setAccessibleName(QStringLiteral("Player 1 stop key"));
    edScore1->setAccessibleName(QStringLiteral("Player 1 score"));
    edName2->setAccessibleName(QStringLiteral("Player 2 name"));
    edKey2->setAccessibleName(QStringLiteral("Player 2 stop key"));
    edScore2->setAccessibleName(QStringLiteral("Player 2 score"));
    edEval->setAccessibleName(QStringLiteral("Result of the last reaction"));
}
