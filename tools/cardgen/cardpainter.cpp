// SPDX-License-Identifier: GPL-3.0-or-later
#include "cardpainter.h"

#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <limits>
#include <vector>

namespace cardgen {

namespace {

// Draws playing cards with QPainter and turns them into images: faces, backs, an application icon
// and palette copies. Shapes are laid out in card units, CardWidth by CardHeight. The render
// functions scale a painter over a transparent image and call paintFace or paintBack, which can
// equally draw through a caller's own painter and transform. Faces share a few helpers for pips,
// corner indices and court figures; the lower half or corner is the upper one drawn again after a
// half turn about CardCentre. Suits run 0 to 3 (clubs, diamonds, hearts, spades), ranks 1 to 13.
const QColor Red(200, 16, 36);
const QColor Black(24, 24, 28);
const QColor Border(96, 96, 104);
const QColor Gold(222, 172, 24);
const QColor DarkGold(150, 108, 10);
const QColor Skin(248, 218, 184);
const QColor Cream(255, 249, 232);
const QColor Blue(28, 58, 140);
const QColor NavyBack(18, 36, 100);
const QColor LatticeRed(196, 40, 48);

// The half unit of inset keeps the one-unit outline whole: a pen is centred on its path, so the
// left edge at 0.5 inks 0 to 1, exactly the outermost column at scale 1.
const QRectF CardRect(0.5, 0.5, CardWidth - 1.0, CardHeight - 1.0);
constexpr double CornerRadius = 4.0;
const QPointF CardCentre(CardWidth / 2.0, CardHeight / 2.0);

// The four-colour deck's green and blue, dark enough to read at 4.5:1 and more on the white face.
const QColor Green(0, 118, 44);
const QColor DiamondBlue(20, 64, 196);

bool isRed(int suit)
{
    return suit == 1 || suit == 2;
}

// Ten is the one rank from 1 to 13 with a two-character label; the index functions test the
// label's length to give it a smaller font.
QString rankLabel(int rank)
{
    switch (rank) {
    case 1:
        return QStringLiteral("A");
    case 11:
        return QStringLiteral("J");
    case 12:
        return QStringLiteral("Q");
    case 13:
        return QStringLiteral("K");
    default:
        return QString::number(rank);
    }
}

// The style hint steers Qt to a similar face where the DejaVu family is not installed. Pixel sizes
// are whole numbers in QFont, hence the rounding, and they count in card units, as the painter's
// scale enlarges the text with the rest.
QFont labelFont(double pixelSize, bool serif)
{
    QFont f(serif ? QStringLiteral("DejaVu Serif") : QStringLiteral("DejaVu Sans"));
    f.setStyleHint(serif ? QFont::Serif : QFont::SansSerif);
    f.setStretch(QFont::Condensed);
    f.setBold(true);
    f.setPixelSize(qRound(pixelSize));
    return f;
}

// Pip with its centre at c; inverted pips point towards the bottom edge,
// as on the lower half of a classical card.
void drawPip(QPainter &p, Deck deck, int suit, QPointF c, double size, bool inverted = false)
{
    // Painter transforms apply to the path in reverse order of the calls: the unit-sized outline
    // is scaled, then turned, then moved to c. Scaling before the translate would multiply c as
    // well. The restore keeps all of this from the caller's next shape.
    p.save();
    p.translate(c);
    if (inverted)
        p.rotate(180);
    p.scale(size, size);
    p.fillPath(suitPath(suit), suitColour(deck, suit));
    p.restore();
}

void drawCardBase(QPainter &p)
{
    p.setPen(QPen(Border, 1.0));
    p.setBrush(faceColour());
    p.drawRoundedRect(CardRect, CornerRadius, CornerRadius);
}

// Rank above a small pip, drawn in the top-left corner; the caller rotates
// the painter for the bottom-right copy.
void drawIndex(QPainter &p, Deck deck, int suit, int rank)
{
    // The label's box runs from x 0.5 to 13.5, so its middle is 7.0, the x of the pip below. The
    // pip spans y 15.5 to 23.5, just under the box, which ends at 14.5.
    const QString label = rankLabel(rank);
    p.setFont(labelFont(label.size() > 1 ? 11 : 12, false));
    p.setPen(suitColour(deck, suit));
    p.drawText(QRectF(0.5, 2.5, 13, 12), Qt::AlignHCenter | Qt::AlignVCenter, label);
    drawPip(p, deck, suit, QPointF(7.0, 19.5), 8.0);
}

// Pip positions of the number cards, as fractions of the pip field:
// x in {0, 0.5, 1} for left/centre/right column, y from 0 (top) to 1.
struct PipSpot {
    double x;
    double y;
};

// Each layout is symmetrical about y = 0.5 except that of the 7, whose odd pip sits only in the
// upper half. A rank outside 2 to 10 gets no pips.
std::vector<PipSpot> pipLayout(int rank)
{
    const double third = 1.0 / 3.0;
    switch (rank) {
    case 2:
        return {{0.5, 0}, {0.5, 1}};
    case 3:
        return {{0.5, 0}, {0.5, 0.5}, {0.5, 1}};
    case 4:
        return {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    case 5:
        return {{0, 0}, {1, 0}, {0.5, 0.5}, {0, 1}, {1, 1}};
    case 6:
        return {{0, 0}, {1, 0}, {0, 0.5}, {1, 0.5}, {0, 1}, {1, 1}};
    case 7:
        return {{0, 0}, {1, 0}, {0.5, 0.25}, {0, 0.5}, {1, 0.5}, {0, 1}, {1, 1}};
    case 8:
        return {{0, 0}, {1, 0}, {0.5, 0.25}, {0, 0.5}, {1, 0.5}, {0.5, 0.75}, {0, 1}, {1, 1}};
    case 9:
        return {{0, 0}, {1, 0}, {0, third}, {1, third}, {0.5, 0.5}, {0, 2 * third}, {1, 2 * third}, {0, 1}, {1, 1}};
    case 10:
        // The two centre pips lie midway between the first two rows and the last two: third / 2 is
        // 1/6, and 1 - 1/6 is 5/6.
        return {{0, 0},         {1, 0},         {0.5, third / 2},     {0, third}, {1, third},
                {0, 2 * third}, {1, 2 * third}, {0.5, 1 - third / 2}, {0, 1},     {1, 1}};
    default:
        return {};
    }
}

void drawNumberPips(QPainter &p, Deck deck, int suit, int rank)
{
    // Column and row limits for pip centres, not edges. The extra pip of the 7, at (0.5, 0.25),
    // lands on x = 20.5 + 0.5 * 30 = 35.5 and y = 17 + 0.25 * 62 = 32.5.
    const double left = 20.5, right = 50.5, top = 17.0, bottom = 79.0;
    const double size = suit == 1 ? 12.5 : 11.5; // the diamond is slim
    for (const PipSpot &s : pipLayout(rank)) {
        const QPointF c(left + s.x * (right - left), top + s.y * (bottom - top));
        // Strictly greater, so pips on the middle row stay upright and only those below it are
        // turned.
        drawPip(p, deck, suit, c, size, s.y > 0.5);
    }
}

void drawAce(QPainter &p, Deck deck, int suit)
{
    if (suit == 3) {
        // The ace of spades carries a larger, ringed pip.
        p.setPen(QPen(Black, 1.0));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(CardCentre, 23.0, 23.0);
        drawPip(p, deck, suit, CardCentre, 34.0);
    } else {
        // The diamond is only 0.72 of its height across, so it is drawn taller to look as heavy as
        // the others.
        drawPip(p, deck, suit, CardCentre, suit == 1 ? 34.0 : 30.0);
    }
}

// Headgear centred on x = 0 with its base at y = 0 (head top), pointing up.
void drawHeadgear(QPainter &p, Deck deck, int rank, int suit)
{
    p.setPen(QPen(DarkGold, 0.6));
    p.setBrush(Gold);
    if (rank == 13) {
        // King: tall five-pointed crown with a band.
        QPainterPath crown;
        crown.moveTo(-7, 0);
        crown.lineTo(-7.5, -8);
        crown.lineTo(-4, -4.5);
        crown.lineTo(-2, -9.5);
        crown.lineTo(0, -5);
        crown.lineTo(2, -9.5);
        crown.lineTo(4, -4.5);
        crown.lineTo(7.5, -8);
        crown.lineTo(7, 0);
        crown.closeSubpath();
        p.drawPath(crown);
        p.setPen(Qt::NoPen);
        p.setBrush(suitColour(deck, suit));
        // The band uses the suit's colour, so the crown follows the deck; it covers y -2.2 to
        // -0.6, just above the crown's base.
        p.drawRect(QRectF(-6.5, -2.2, 13, 1.6));
    } else if (rank == 12) {
        // Queen: low tiara with pearls.
        QPainterPath tiara;
        tiara.moveTo(-6.5, 0);
        tiara.quadTo(-6.5, -4, -3.5, -4);
        tiara.quadTo(0, -7.5, 3.5, -4);
        tiara.quadTo(6.5, -4, 6.5, 0);
        tiara.closeSubpath();
        p.drawPath(tiara);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // The middle pearl sits higher because the tiara's top curve peaks at y = -5.75 there,
        // while the outer two rest near its shoulders at -4.
        for (double x : {-4.0, 0.0, 4.0})
            p.drawEllipse(QPointF(x, x == 0.0 ? -6.2 : -4.2), 1.3, 1.3);
    } else {
        // Jack: soft cap with a feather; no red on a black card, no blue on a blue one.
        p.setBrush(deck == Deck::FourColours ? (suit == 1 ? QColor(150, 20, 60) : Blue)
                   : isRed(suit)             ? Blue
                                             : QColor(30, 110, 64));
        p.setPen(Qt::NoPen);
        QPainterPath cap;
        cap.moveTo(-7.5, 0.5);
        cap.quadTo(-7, -6, 0, -6);
        cap.quadTo(7, -6, 7.5, 0.5);
        cap.closeSubpath();
        p.drawPath(cap);
        QPainterPath feather;
        feather.moveTo(3, -5);
        feather.quadTo(9, -12, 12, -10);
        feather.quadTo(8, -7, 5, -3.5);
        feather.closeSubpath();
        p.setBrush(Gold);
        p.drawPath(feather);
        p.setBrush(Gold);
        p.drawRect(QRectF(-7.5, -1.2, 15, 1.6));
    }
}

// One half of a court card: the panel's top half, between y = top and
// the centre line.
void drawCourtHalf(QPainter &p, Deck deck, int suit, int rank, const QRectF &panel)
{
    // The robe is drawn down to this line, where the turned copy's robe meets it. Everything here
    // is placed from the panel and the centre line, so the same calls serve both halves.
    const double mid = CardCentre.y();
    const QColor ink = suitColour(deck, suit);

    // Figure: robe, head, headgear, slightly right of centre.
    const double fx = panel.center().x() + 6.0;
    // Later shapes cover earlier ones, so the order matters: robe, trim, hair or beard, face, then
    // headgear.
    const double headY = panel.top() + 20.0;
    QPainterPath robe;
    robe.moveTo(fx - 7, headY + 5.5);
    robe.cubicTo(fx - 12, headY + 7, fx - 13, mid - 8, fx - 14, mid);
    robe.lineTo(fx + 14, mid);
    robe.cubicTo(fx + 13, mid - 8, fx + 12, headY + 7, fx + 7, headY + 5.5);
    robe.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(robe);

    // Gold trim down the front and across the shoulders.
    p.setBrush(Gold);
    p.drawRect(QRectF(fx - 1.5, headY + 7, 3, mid - headY - 7));
    QPainterPath collar;
    collar.moveTo(fx - 8, headY + 5);
    collar.quadTo(fx, headY + 11, fx + 8, headY + 5);
    collar.quadTo(fx, headY + 8, fx - 8, headY + 5);
    p.drawPath(collar);

    // Hair or beard behind/under the face.
    if (rank == 12) {
        p.setBrush(QColor(120, 70, 30));
        // Two units larger than the face on every side, so a rim of hair remains once the face is
        // painted over it.
        p.drawEllipse(QPointF(fx, headY + 1.0), 7.0, 7.5);
    } else if (rank == 13) {
        p.setBrush(QColor(235, 235, 235));
        QPainterPath beard;
        beard.moveTo(fx - 5.5, headY);
        // A quadratic curve reaches only halfway to its control point here: the beard ends at
        // headY + 7, showing 1.5 units below the chin at headY + 5.5.
        beard.quadTo(fx, headY + 14, fx + 5.5, headY);
        beard.closeSubpath();
        p.setPen(QPen(QColor(150, 150, 150), 0.5));
        p.drawPath(beard);
        p.setPen(Qt::NoPen);
    }

    p.setBrush(Skin);
    p.setPen(QPen(QColor(170, 120, 90), 0.6));
    p.drawEllipse(QPointF(fx, headY), 5.0, 5.5);
    p.setPen(Qt::NoPen);
    p.setBrush(Black);
    p.drawEllipse(QPointF(fx - 2.0, headY - 0.8), 0.7, 0.7);
    p.drawEllipse(QPointF(fx + 2.0, headY - 0.8), 0.7, 0.7);

    p.save();
    // The head's top is at headY - 5.5; setting the headgear's base one unit lower makes it sit on
    // the head without a gap.
    p.translate(fx, headY - 4.5);
    drawHeadgear(p, deck, rank, suit);
    p.restore();

    // Big letter and a pip on the left of the figure.
    p.setFont(labelFont(17, true));
    p.setPen(ink);
    p.drawText(QRectF(panel.left() + 1, panel.top() + 1, 14, 18), Qt::AlignCenter, rankLabel(rank));
    drawPip(p, deck, suit, QPointF(panel.left() + 8, panel.top() + 25), 9.0);
}

void drawCourt(QPainter &p, Deck deck, int suit, int rank)
{
    // Centred on (35.5, 48). The half turn below is about CardCentre, so the panel must keep that
    // centre in common with the card for its two halves to match.
    const QRectF panel(14.5, 6.5, 42, 83);
    p.setPen(Qt::NoPen);
    p.setBrush(Cream);
    p.drawRect(panel);

    p.save();
    // Clips to the upper half of the panel, so nothing of this figure spills past the centre line
    // into the other one.
    p.setClipRect(panel.adjusted(0, 0, 0, -panel.height() / 2));
    drawCourtHalf(p, deck, suit, rank, panel);
    p.restore();
    p.save();
    // Turns the painter about the card's centre: a point 6 right of it and 10 above lands 6 left
    // and 10 below. The clip rectangle is read in the current coordinates, so it has to be set
    // after the turn to fall on the lower half.
    p.translate(CardCentre);
    p.rotate(180);
    p.translate(-CardCentre);
    p.setClipRect(panel.adjusted(0, 0, 0, -panel.height() / 2));
    drawCourtHalf(p, deck, suit, rank, panel);
    p.restore();

    // The restore brought the cream brush back; left on, it would make the frame's drawRect paint
    // over both figures. The line and frame come last so that they cover the seam and the clipped
    // edges.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Gold, 1.0));
    p.drawLine(QPointF(panel.left(), CardCentre.y()), QPointF(panel.right(), CardCentre.y()));
    p.setPen(QPen(suitColour(deck, suit), 1.0));
    p.drawRect(panel);
}

// The large-print deck: a dark frame, the rank in the top-left corner at more than twice the
// classic index, the suit's letter below it, a pip in the top-right corner, each also turned in
// the opposite corners, and one large pip in the middle.
constexpr double LargeFrame = 3.0;
// Indexed by suit, in the same order as suitPath's cases, so suit must be 0 to 3.
const char LargeSuitLetters[] = {'C', 'D', 'H', 'S'};

void drawLargeIndex(QPainter &p, int suit, int rank)
{
    const QString label = rankLabel(rank);
    // The "10" gets both a smaller size and a tighter stretch, which replaces the one labelFont
    // set, to fit the same box as a single character.
    QFont rankFont = labelFont(label.size() > 1 ? 25 : 28, false);
    if (label.size() > 1)
        rankFont.setStretch(QFont::ExtraCondensed);
    p.setFont(rankFont);
    p.setPen(Black);
    p.drawText(QRectF(LargeFrame + 1, LargeFrame, 30, 27), Qt::AlignLeft | Qt::AlignVCenter, label);
    p.setFont(labelFont(15, false));
    p.drawText(QRectF(LargeFrame + 2, LargeFrame + 29, 16, 16), Qt::AlignLeft | Qt::AlignVCenter,
               QString(QLatin1Char(LargeSuitLetters[suit])));
    // The pip is 18 high and centred 11.5 inside the frame, which leaves 2.5 units between it and
    // the frame's inner edge at the top.
    drawPip(p, Deck::LargePrint, suit, QPointF(CardWidth - LargeFrame - 11.5, LargeFrame + 11.5), 18.0);
}

// Leaves the painter turned by 180 degrees; paintFace saves the state before the call and restores
// it afterwards.
void paintLargeFace(QPainter &p, int suit, int rank)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Black);
    p.drawRoundedRect(CardRect, CornerRadius, CornerRadius);
    p.setBrush(faceColour());
    // The frame is what remains visible of the black card around this smaller face, LargeFrame
    // units on each side.
    p.drawRoundedRect(CardRect.adjusted(LargeFrame, LargeFrame, -LargeFrame, -LargeFrame), 1.5, 1.5);
    drawPip(p, Deck::LargePrint, suit, CardCentre, 30.0);
    drawLargeIndex(p, suit, rank);
    p.translate(CardCentre);
    p.rotate(180);
    p.translate(-CardCentre);
    drawLargeIndex(p, suit, rank);
}

void setupPainter(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

// A new QImage's pixels are uninitialised, so the fill is required; it also leaves the area
// outside the card's rounded corners transparent.
QImage blankCard(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

} // namespace

// The outline of a suit about the origin, within -0.5 to 0.5 both ways with y downwards, so that
// drawPip's scale is the pip's approximate height. Any suit other than 0, 1 or 2 gives the spade.
QPainterPath suitPath(int suit)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    switch (suit) {
    case 0: { // clubs: three leaves and a flared stem, merged into one outline
        const double r = 0.215;
        QPainterPath leaves;
        for (const QPointF c : {QPointF(0, -0.27), QPointF(-0.265, 0.07), QPointF(0.265, 0.07)}) {
            QPainterPath leaf;
            leaf.addEllipse(c, r, r);
            leaves = leaves.united(leaf);
        }
        // The three circles do not reach the point between them: (0, -0.04) is 0.23 from the top
        // leaf's centre, beyond its radius of 0.215. This triangle closes that hole.
        QPainterPath core;
        core.addPolygon(QPolygonF({QPointF(0, -0.2), QPointF(0.2, 0.1), QPointF(-0.2, 0.1)}));
        core.closeSubpath();
        leaves = leaves.united(core);
        QPainterPath stem;
        stem.moveTo(-0.05, 0.0);
        stem.lineTo(0.05, 0.0);
        stem.quadTo(0.06, 0.36, 0.2, 0.5);
        stem.lineTo(-0.2, 0.5);
        stem.quadTo(-0.06, 0.36, -0.05, 0.0);
        stem.closeSubpath();
        path = leaves.united(stem);
        // Set again because the assignment above replaced the whole path, its fill rule included.
        path.setFillRule(Qt::WindingFill);
        break;
    }
    case 1: // diamonds: slightly concave rhombus
        path.moveTo(0, -0.5);
        path.quadTo(0.14, -0.2, 0.36, 0);
        path.quadTo(0.14, 0.2, 0, 0.5);
        path.quadTo(-0.14, 0.2, -0.36, 0);
        path.quadTo(-0.14, -0.2, 0, -0.5);
        path.closeSubpath();
        break;
    case 2: // hearts
        path.moveTo(0, 0.47);
        path.cubicTo(-0.12, 0.3, -0.5, 0.08, -0.5, -0.18);
        path.cubicTo(-0.5, -0.42, -0.2, -0.55, 0, -0.3);
        path.cubicTo(0.2, -0.55, 0.5, -0.42, 0.5, -0.18);
        path.cubicTo(0.5, 0.08, 0.12, 0.3, 0, 0.47);
        path.closeSubpath();
        break;
    default: // spades: an upturned heart on a flared stem
        path.moveTo(0, -0.5);
        path.cubicTo(0.12, -0.32, 0.5, -0.12, 0.5, 0.12);
        path.cubicTo(0.5, 0.34, 0.2, 0.42, 0.04, 0.24);
        path.quadTo(0.07, 0.4, 0.2, 0.5);
        path.lineTo(-0.2, 0.5);
        path.quadTo(-0.07, 0.4, -0.04, 0.24);
        path.cubicTo(-0.2, 0.42, -0.5, 0.34, -0.5, 0.12);
        path.cubicTo(-0.5, -0.12, -0.12, -0.32, 0, -0.5);
        path.closeSubpath();
        break;
    }
    return path;
}

// The four-colour inks are listed in suit order and indexed directly, so suit must be 0 to 3. In
// large print every suit is black and is told apart by its shape and letter.
QColor suitColour(Deck deck, int suit)
{
    switch (deck) {
    case Deck::Classic:
        break;
    case Deck::FourColours: {
        const QColor ink[] = {Green, DiamondBlue, Red, Black};
        return ink[suit];
    }
    case Deck::LargePrint:
        return Black;
    }
    return isRed(suit) ? Red : Black;
}

QColor faceColour()
{
    return Qt::white;
}

// Leaves the painter as it found it, so a caller may place the card with its own transform first,
// as renderIcon does.
void paintFace(QPainter &p, int suit, int rank, Deck deck)
{
    p.save();
    if (deck == Deck::LargePrint) {
        paintLargeFace(p, suit, rank);
        p.restore();
        return;
    }
    drawCardBase(p);
    if (rank == 1)
        drawAce(p, deck, suit);
    else if (rank <= 10)
        drawNumberPips(p, deck, suit, rank);
    else
        drawCourt(p, deck, suit, rank);

    drawIndex(p, deck, suit, rank);
    // The index is symmetrical to nothing on its own, so the second one is drawn after a half turn
    // and reads upright from the other end of the card.
    p.translate(CardCentre);
    p.rotate(180);
    p.translate(-CardCentre);
    drawIndex(p, deck, suit, rank);
    p.restore();
}

void paintBack(QPainter &p, Deck deck)
{
    // Each deck's back its own: navy and red, green and gold, or black and white in large print.
    struct BackColours {
        QColor field, lattice, studs;
    };
    const BackColours colours = deck == Deck::FourColours  ? BackColours{QColor(12, 70, 40), Gold, Qt::white}
                                : deck == Deck::LargePrint ? BackColours{Black, QColor(236, 236, 236), Qt::white}
                                                           : BackColours{NavyBack, LatticeRed, Gold};
    p.save();
    drawCardBase(p);

    const QRectF field(4, 4, CardWidth - 8, CardHeight - 8);
    QPainterPath clip;
    clip.addRoundedRect(field, 2.5, 2.5);
    p.setClipPath(clip);
    p.fillRect(field, colours.field);

    // A lattice of diagonals with studs where they cross.
    const double step = 7.0;
    p.setPen(QPen(colours.lattice, deck == Deck::LargePrint ? 1.8 : 1.3));
    // Two diagonals start from each point on the top edge's line. The range overshoots the card
    // because the right-leaning one from -CardHeight reaches the bottom-left corner, and
    // left-leaning ones from beyond the right edge still cross the card.
    for (double d = -CardHeight; d < CardWidth + CardHeight; d += step) {
        p.drawLine(QPointF(d, 0), QPointF(d + CardHeight, CardHeight));
        p.drawLine(QPointF(d, 0), QPointF(d - CardHeight, CardHeight));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(colours.studs);
    for (double y = 0; y <= CardHeight; y += step / 2) {
        // Rows are 3.5 apart and every odd one is shifted by 3.5: at y = 10.5 the row is 3 and its
        // first x is 3.5 instead of 0.
        const int row = qRound(y / (step / 2));
        for (double x = (row % 2) * step / 2; x <= CardWidth; x += step)
            p.drawEllipse(QPointF(x + CardCentre.x() - 35.0, y + CardCentre.y() - 48.0), 0.8, 0.8);
    }

    // Central medallion.
    p.setBrush(colours.field);
    p.setPen(QPen(Qt::white, 1.2));
    p.drawEllipse(CardCentre, 12.0, 15.0);
    p.setPen(QPen(Gold, 0.8));
    p.drawEllipse(CardCentre, 9.0, 12.0);
    QPainterPath star;
    for (int i = 0; i < 8; ++i) {
        // Long and short radii alternate every 45 degrees, giving four points: i = 0 is 8 units
        // straight above the centre, i = 1 a notch about 1.84 right of it and 1.84 above. The
        // longest reach, 8, stays inside the inner oval.
        const double r = (i % 2 == 0) ? 8.0 : 2.6;
        const QPointF pt = QTransform().rotate(45.0 * i).map(QPointF(0, -r)) + CardCentre;
        if (i == 0)
            star.moveTo(pt);
        else
            star.lineTo(pt);
    }
    star.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(star);
    // The last outline is centred on the clip's own edge, so with the clip on its outer half would
    // be cut away.
    p.setClipping(false);

    // Without this the star's white brush would fill the rounded rectangles and hide the whole
    // back.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 1.0));
    p.drawRoundedRect(field.adjusted(1.5, 1.5, -1.5, -1.5), 1.5, 1.5);
    p.setPen(QPen(colours.field, 1.0));
    p.drawRoundedRect(field, 2.5, 2.5);
    p.restore();
}

QImage renderFace(int suit, int rank, int scale, Deck deck)
{
    QImage img = blankCard(scale * CardWidth, scale * CardHeight);
    QPainter p(&img);
    setupPainter(p);
    p.scale(scale, scale);
    paintFace(p, suit, rank, deck);
    // The painter is finished before the image is converted. Painting uses premultiplied alpha;
    // the result carries plain ARGB32.
    p.end();
    return img.convertToFormat(QImage::Format_ARGB32);
}

QImage renderBack(int scale, Deck deck)
{
    QImage img = blankCard(scale * CardWidth, scale * CardHeight);
    QPainter p(&img);
    setupPainter(p);
    p.scale(scale, scale);
    paintBack(p, deck);
    p.end();
    return img.convertToFormat(QImage::Format_ARGB32);
}

QImage renderIcon(int size)
{
    QImage img = blankCard(size, size);
    QPainter p(&img);
    setupPainter(p);
    // Laid out on a 128 x 128 canvas.
    p.scale(size / 128.0, size / 128.0);

    // Changes the painter's transform without saving it, so each use stands between save and
    // restore. Afterwards the card's centre lies at `centre`, turned clockwise for a positive
    // angle.
    auto placeCard = [&](QPointF centre, double angle) {
        p.translate(centre);
        p.rotate(angle);
        p.translate(-CardCentre);
    };

    p.save();
    placeCard(QPointF(50, 64), -14);
    paintBack(p);
    p.restore();

    p.save();
    placeCard(QPointF(79, 65), 10);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    // The shadow is offset in the turned card's own coordinates, down and to the left, so it falls
    // on the back drawn earlier. It must precede the face, which covers the rest of it.
    p.drawRoundedRect(CardRect.translated(-2.0, 1.5), CornerRadius, CornerRadius);
    paintFace(p, 2, 1);
    p.restore();

    p.end();
    return img.convertToFormat(QImage::Format_ARGB32);
}

// Reduces an image to a palette of at most 256 colours. With no more than that in the source, the
// pixels keep their exact colours; beyond it, the rarest colours are replaced by the closest kept
// ones.
QImage toIndexed(const QImage &image)
{
    const QImage src = image.convertToFormat(QImage::Format_ARGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < src.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        for (int x = 0; x < src.width(); ++x)
            ++counts[line[x]];
    }

    std::vector<std::pair<int, QRgb>> byUse;
    byUse.reserve(counts.size());
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        byUse.emplace_back(it.value(), it.key());
    // Most used first; ties broken by value so the output is reproducible.
    std::sort(byUse.begin(), byUse.end(), [](const auto &a, const auto &b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    // A pixel of the indexed image is one byte, so the table can hold no more entries.
    if (byUse.size() > 256)
        byUse.resize(256);

    QList<QRgb> table;
    QHash<QRgb, int> index;
    for (const auto &entry : byUse) {
        index.insert(entry.second, int(table.size()));
        table.append(entry.second);
    }

    auto nearest = [&](QRgb c) {
        int best = 0;
        long bestDist = std::numeric_limits<long>::max();
        for (int i = 0; i < table.size(); ++i) {
            const QRgb t = table[i];
            const long da = qAlpha(c) - qAlpha(t), dr = qRed(c) - qRed(t), dg = qGreen(c) - qGreen(t),
                       db = qBlue(c) - qBlue(t);
            // Squared distance with alpha weighted like a colour channel: a difference of 3 in red
            // and 4 in green gives 25. The strict comparison below lets the earlier, more used
            // entry win a tie.
            const long dist = da * da + dr * dr + dg * dg + db * db;
            if (dist < bestDist) {
                bestDist = dist;
                best = i;
            }
        }
        return best;
    };

    QImage out(src.size(), QImage::Format_Indexed8);
    out.setColorTable(table);
    for (int y = 0; y < src.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        uchar *o = out.scanLine(y);
        for (int x = 0; x < src.width(); ++x) {
            // The answer for a colour cut from the table is stored in the index too, so the search
            // through the table runs once per colour, not once per pixel.
            auto it = index.constFind(in[x]);
            if (it == index.cend())
                it = index.insert(in[x], nearest(in[x]));
            o[x] = uchar(it.value());
        }
    }
    return out;
}

// Returns an empty text when at least one font family exists. A missing DejaVu is no problem here,
// since labelFont's style hint lets Qt choose another face.
QString fontProblem()
{
    if (QFontDatabase::families().isEmpty())
        return QStringLiteral("no fonts are installed; the rank labels need one (e.g. DejaVu)");
    return {};
}

} // namespace cardgen
