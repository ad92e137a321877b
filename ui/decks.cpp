// SPDX-License-Identifier: GPL-3.0-or-later
#include "decks.h"

#include "cardfolder.h"
#include "pictures.h"

#include <QCoreApplication>

namespace {
// Listed for the translations; each is translated where it is shown.
[[maybe_unused]] constexpr const char *Captions[] = {
    QT_TRANSLATE_NOOP("Decks", "Classic"), QT_TRANSLATE_NOOP("Decks", "Four colours"),
    QT_TRANSLATE_NOOP("Decks", "Large print"), QT_TRANSLATE_NOOP("Decks", "Normal"),
    QT_TRANSLATE_NOOP("Decks", "Large")};
} // namespace

// Looks the deck up in DeckItems and translates its caption at each call, so a language installed
// later shows at the next call. A deck missing from the table gives an empty string.
QString DeckCaption(game::TDeckStyle deck)
{
    for (const TDeckItem &item : DeckItems)
        if (item.deck == deck)
            return QCoreApplication::translate("Decks", item.caption);
    return {};
}

QString CardSizeCaption(game::TCardSize size)
{
    for (const TCardSizeItem &item : CardSizeItems)
        if (item.size == size)
            return QCoreApplication::translate("Decks", item.caption);
    return {};
}

TCardPlaces CardPlaces(game::TCardSize size)
{
    const QRect designed(78, 64, game::PictureWidth, game::PictureHeight);
    if (size == game::TCardSize::Normal)
        return {designed, 176, 214, 1};
    // Moving left by half the width while doubling it keeps the horizontal centre: a picture 70
    // wide at 78 would go to 43 and be 140 wide, centred at 113 both times. The top stays, so all
    // the growth is downwards and both bottom figures take it.
    const QRect large(designed.left() - designed.width() / 2, designed.top(), 2 * designed.width(),
                      2 * designed.height());
    const int growth = large.height() - designed.height();
    return {large, 176 + growth, 214 + growth, 2};
}

QString DeckRefusal(game::TDeckStyle deck, game::TDeckStyle kept)
{
    const QString problem = DeckProblem(deck);
    // An empty result tells the caller that the deck can be shown, so callers test for emptiness.
    if (problem.isEmpty())
        return {};
    //: %1: the deck chosen, as "Four colours"; %2: what is wrong with its pictures; %3: the deck shown instead.
    return QCoreApplication::translate("Decks", "The deck \"%1\" cannot be shown: %2 The cards are those of the deck "
                                                "\"%3\".")
        .arg(DeckCaption(deck), problem, DeckCaption(kept));
}
