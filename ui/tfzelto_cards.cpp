// SPDX-License-Identifier: GPL-3.0-or-later
// The window's decks and card sizes: the Settings menu's Deck and Card size, and the card's place.
#include "accessiblefield.h"
#include "decks.h"
#include "messages.h"
#include "picturefile.h"
#include "pictures.h"
#include "pictureview.h"
#include "texts.h"
#include "tfzelto.h"

#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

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
