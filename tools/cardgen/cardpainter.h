// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing of the card faces, the card back and the application icon.
// Everything is painted in card units (one unit = one pixel of a 71 x 96
// card), so the same code serves the deck pictures and the scaled-up icon.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QString>

#include "pictures.h"

class QPainter;

namespace cardgen {

inline constexpr int CardWidth = game::PictureWidth;
inline constexpr int CardHeight = game::PictureHeight;
inline constexpr int BackNumber = game::BackPictureNumber;

// The decks the generator draws: the classic two-colour deck, a deck of four suit colours (clubs
// green, diamonds blue, hearts red, spades black), and a deck in large print (indices and pips
// twice the classic size, black on white in a dark frame, each suit named by a letter as well).
enum class Deck { Classic, FourColours, LargePrint };

// The ink of a suit's indices and pips in a deck, and the colour of the card face under them.
QColor suitColour(Deck deck, int suit);
QColor faceColour();

// Suits 0..3 are clubs, diamonds, hearts, spades; ranks 1..13 ace..king.
inline constexpr int pictureNumber(int suit, int rank)
{
    return game::CardPictureNumber(game::TCard{static_cast<std::uint32_t>(suit), rank});
}

// Outline of a suit symbol centred on the origin, about one unit tall.
QPainterPath suitPath(int suit);

// Paint into the rectangle (0,0)-(CardWidth,CardHeight) of the painter's
// current coordinate system; the area outside the rounded card is untouched.
void paintFace(QPainter &p, int suit, int rank, Deck deck = Deck::Classic);
void paintBack(QPainter &p, Deck deck = Deck::Classic);

// (scale x CardWidth) x (scale x CardHeight), transparent outside the rounded corners; scale 2
// draws the same card with twice the pixels for high-density screens.
QImage renderFace(int suit, int rank, int scale = 1, Deck deck = Deck::Classic);
QImage renderBack(int scale = 1, Deck deck = Deck::Classic);

// Square icon of the given size: the back with a face overlapping it.
QImage renderIcon(int size);

// Palette copy of an image. Exact when it has at most 256 colours,
// otherwise the rare colours are mapped to the nearest kept one.
QImage toIndexed(const QImage &image);

// Empty when the fonts the rank labels rely on can be used, else the reason.
QString fontProblem();

} // namespace cardgen
