// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts.h"

#include "cardname.h"
#include "pictures.h"
#include "reactionlog.h"

#include <QCoreApplication>

namespace texts {

QString FromUtf8(const std::string &text)
{
    // The size is passed along, so a zero byte does not end the text early.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString PointsText(std::int64_t points)
{
    // QString::number writes the minus itself; zero gets no sign.
    return (points > 0 ? QStringLiteral("+") : QString()) + QString::number(points);
}

// The game's text has a point, exchanged here for the language's decimal mark; a text without one,
// such as "-", passes unchanged.
QString TimeText(std::optional<std::int64_t> ns)
{
    //: The decimal point of a time, as in 312.4 ms.
    return FromUtf8(game::MillisecondsText(ns)).replace(u'.', QCoreApplication::translate("TfStatistics", "."));
}

QString CardText(game::TCard card)
{
    // Indexed by card.Suit, so the order must stay that of the suit numbers.
    static constexpr const char *Suits[] = {
        QT_TRANSLATE_NOOP("TfStatistics", "clubs"), QT_TRANSLATE_NOOP("TfStatistics", "diamonds"),
        QT_TRANSLATE_NOOP("TfStatistics", "hearts"), QT_TRANSLATE_NOOP("TfStatistics", "spades")};
    static constexpr const char *Faces[] = {
        QT_TRANSLATE_NOOP("TfStatistics", "Ace"), QT_TRANSLATE_NOOP("TfStatistics", "Jack"),
        QT_TRANSLATE_NOOP("TfStatistics", "Queen"), QT_TRANSLATE_NOOP("TfStatistics", "King")};
    // Tested before the rank and suit are used as indexes below.
    if (game::CardName(card) == "-")
        return QStringLiteral("-");
    const auto tr = [](const char *text) { return QCoreApplication::translate("TfStatistics", text); };
    // Faces holds the ace first, then rank 11 at index 1 up to rank 13 at index 3.
    const QString rank = card.Rank == 1   ? tr(Faces[0])
                         : card.Rank > 10 ? tr(Faces[card.Rank - 10])
                                          : QString::number(card.Rank);
    //: A card: %1 its rank, %2 its suit, as in "Queen of hearts".
    return QCoreApplication::translate("TfStatistics", "%1 of %2").arg(rank, tr(Suits[card.Suit]));
}

QString PictureText(int pictureNumber)
{
    if (pictureNumber == game::BackPictureNumber)
        return QCoreApplication::translate("TfZelto", "Card back");
    if (pictureNumber < game::FirstFacePictureNumber || pictureNumber > game::LastFacePictureNumber)
        return QString();
    const int face = pictureNumber - game::FirstFacePictureNumber;
    // Thirteen pictures a suit, ace first: face 24 is suit 1 and rank 12, the queen of diamonds.
    return CardText(game::TCard{static_cast<std::uint32_t>(face / 13), face % 13 + 1});
}

} // namespace texts
