// SPDX-License-Identifier: GPL-3.0-or-later
// The window's decks and card sizes: the Settings menu's Deck and Card size, and the card's place.
#include "accessiblefield.h"
#include "cardfolder.h"
#include "decks.h"
#include "menus.h"
#include "messages.h"
#include "panelhost.h"
#include "picturefile.h"
#include "pictures.h"
#include "pictureview.h"
#include "texts.h"
#include "tfzelto.h"

#include "panelhost.h"

#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

void TfZelto::CreateDeckMenus()
{
    const auto submenu = [this](QMenu *&member, const char *name, const QString &caption) {
        member = new QMenu(caption, mSettings);
        member->setObjectName(QString::fromLatin1(name));
        member->menuAction()->setObjectName(QString::fromLatin1(name));
        mSettings->addAction(member->menuAction());
    };
    submenu(mSettingsDeck, "mSettingsDeck", tr("Deck"));
    for (std::size_t i = 0; i < mSettingsDeckItems.size(); ++i) {
        const TDeckItem &row = DeckItems[i];
        mSettingsDeckItems[i] =
            toolkit::AddCheckItem(mSettingsDeck, QString::fromLatin1(row.name), DeckCaption(row.deck), false);
        connect(mSettingsDeckItems[i], &QAction::triggered, this, [this, row] { mSettingsDeckClick(row.deck); });
    }
    submenu(mSettingsCardSize, "mSettingsCardSize", tr("Card size"));
    for (std::size_t i = 0; i < mSettingsCardSizeItems.size(); ++i) {
        const TCardSizeItem &row = CardSizeItems[i];
        mSettingsCardSizeItems[i] =
            toolkit::AddCheckItem(mSettingsCardSize, QString::fromLatin1(row.name), CardSizeCaption(row.size), false);
        connect(mSettingsCardSizeItems[i], &QAction::triggered, this,
                [this, row] { mSettingsCardSizeClick(row.size); });
    }
}

game::TDeckStyle TfZelto::UsableDeck(game::TDeckStyle deck)
{
    if (deck == game::TDeckStyle::Classic)
        return deck;
    const QString refusal = DeckRefusal(deck, game::TDeckStyle::Classic);
    if (refusal.isEmpty())
        return deck;
    toolkit::ShowMessage(this, toolkit::MessageKind::Error, tr("Deck"), refusal);
    return game::TDeckStyle::Classic;
}

void TfZelto::mSettingsDeckClick(game::TDeckStyle deck)
{
    game::TSettings settings = game.Settings();
    const QString refusal = deck == settings.deck ? QString() : DeckRefusal(deck, settings.deck);
    if (refusal.isEmpty()) {
        settings.deck = deck;
        game.SetSettings(settings);
        // The card on show stays; the next one comes from the deck chosen, not from one read ahead.
        aheadNumber = 0;
        aheadPicture = QPixmap();
    }
    ShowSettings();
    SaveSettings();
    if (!refusal.isEmpty())
        toolkit::ShowMessage(this, toolkit::MessageKind::Error, tr("Deck"), refusal);
}

void TfZelto::mSettingsCardSizeClick(game::TCardSize size)
{
    game::TSettings settings = game.Settings();
    const bool changed = settings.cardSize != size;
    settings.cardSize = size;
    game.SetSettings(settings);
    ShowSettings();
    SaveSettings();
    if (changed)
        ApplyCardSize();
}

QString TfZelto::ReadCardPicture(int pictureNumber, game::TDeckStyle deck, QPixmap &picture) const
{
    // At a larger card size the picture is read for a screen that many times denser (the double-size
    // twin at Large), then drawn at the screen's own ratio: that many times larger.
    const int scale = CardPlaces(game.Settings().cardSize).pictureScale;
    toolkit::PictureFile file = ReadCardPictureFile(pictureNumber, scale * imCard->devicePixelRatioF(), deck);
    if (!file.ok())
        return file.error;
    file.image.setDevicePixelRatio(imCard->devicePixelRatioF());
    picture = imCard->prepare(std::move(file.image));
    return QString();
}

void TfZelto::ShowDeckSettings()
{
    for (std::size_t i = 0; i < mSettingsDeckItems.size(); ++i)
        mSettingsDeckItems[i]->setChecked(game.Settings().deck == DeckItems[i].deck);
    for (std::size_t i = 0; i < mSettingsCardSizeItems.size(); ++i)
        mSettingsCardSizeItems[i]->setChecked(game.Settings().cardSize == CardSizeItems[i].size);
}

void TfZelto::ShowDesignedBack()
{
    const int scale = CardPlaces(game.Settings().cardSize).pictureScale;
    QImage back = toolkit::ReadPictureFile(QString::fromLatin1(DesignedBack), scale * devicePixelRatioF()).image;
    back.setDevicePixelRatio(devicePixelRatioF());
    imCard->showImage(std::move(back));
    ChangeAccessibleName(imCard, texts::PictureText(game::BackPictureNumber));
    shownNumber = 0;
}

void TfZelto::ApplyCardSize()
{
    const TCardPlaces places = CardPlaces(game.Settings().cardSize);
    imCard->setGeometry(places.card);
    edEval->move(edEval->x(), places.bottomRowTop);
    btStart->move(btStart->x(), places.bottomRowTop);
    if (panels->panelShown())
        panels->playAreaChanged(); // the statistics make room, the window grown or shrunk with them
    else
        resize(width(), mMenu->sizeHint().height() + places.clientHeight);
    aheadNumber = 0; // read for the other size
    aheadPicture = QPixmap();
    // The same picture at the new size; one whose file went away since keeps its pixels, scaled.
    if (shownNumber == 0) {
        ShowDesignedBack();
        return;
    }
    QPixmap picture;
    if (ReadCardPicture(shownNumber, shownDeck, picture).isEmpty())
        imCard->setPicture(picture);
    else {
        QPixmap kept = imCard->picture().scaled(places.card.size() * devicePixelRatioF(), Qt::IgnoreAspectRatio,
                                                Qt::SmoothTransformation);
        kept.setDevicePixelRatio(devicePixelRatioF());
        imCard->setPicture(kept);
    }
}
