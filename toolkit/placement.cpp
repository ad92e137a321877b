// SPDX-License-Identifier: GPL-3.0-or-later
#include "placement.h"

#include <algorithm>
#include <array>

namespace toolkit {

namespace {
// Computes window geometry from plain rectangles and sizes, without touching a widget.
// ArrangePanel sizes one window that holds a play area and a panel, and KeptInside shifts a frame
// back into an area. PlaceBeside positions a separate window next to a rectangle to keep clear: it
// tries the full size on each side, then the largest reduced size, then the minimum size where it
// covers least. The helpers room() and beside() give it the space on a side and the resulting
// rectangle.
enum class Side { Right, Left, Below, Above };
// The order is the preference: the first side with room for the full size wins, and earlier sides
// win ties.
constexpr std::array<Side, 4> Sides = {Side::Right, Side::Left, Side::Below, Side::Above};

int clamped(int value, int low, int high)
{
    // The lower bound is applied last, so it wins when high is below low, as for a window larger
    // than its area.
    return std::max(low, std::min(value, high));
}

// The part of `available` on one side of `keep`, `gap` pixels away from it; may be empty.
QRect room(Side side, const QRect &available, const QRect &keep, int gap)
{
    const int left = available.x(), top = available.y();
    // Edges one past the last pixel, unlike QRect::right() and bottom(), so that widths are plain
    // differences.
    const int right = available.x() + available.width(), bottom = available.y() + available.height();
    switch (side) {
    case Side::Right: {
        // In an area from 0 to 1000, a kept rectangle at x = 100, 300 wide, with a gap of 10
        // leaves 590 from x = 410 on the right, and 90 on the left.
        const int from = std::max(left, keep.x() + keep.width() + gap);
        return {from, top, std::max(0, right - from), available.height()};
    }
    case Side::Left:
        return {left, top, std::max(0, std::min(right, keep.x() - gap) - left), available.height()};
    case Side::Below: {
        const int from = std::max(top, keep.y() + keep.height() + gap);
        return {left, from, available.width(), std::max(0, bottom - from)};
    }
    case Side::Above:
        return {left, top, available.width(), std::max(0, std::min(bottom, keep.y() - gap) - top)};
    }
    return {};
}

// A window of `size` on `side` of `keep`, next to it and level with it, moved inside `available`.
QRect beside(Side side, const QRect &available, const QRect &keep, QSize size, int gap)
{
    int x = keep.x(), y = keep.y();
    switch (side) {
    case Side::Right:
        x = keep.x() + keep.width() + gap;
        break;
    case Side::Left:
        x = keep.x() - gap - size.width();
        break;
    case Side::Below:
        y = keep.y() + keep.height() + gap;
        break;
    case Side::Above:
        y = keep.y() - gap - size.height();
        break;
    }
    // Clamping can push the window over the kept rectangle when the side is too small: in an area
    // 1000 wide, a 300 wide window meant for x = 900 lands at 700. The last resort in PlaceBeside
    // counts on this.
    x = clamped(x, available.x(), available.x() + available.width() - size.width());
    y = clamped(y, available.y(), available.y() + available.height() - size.height());
    return {QPoint(x, y), size};
}

bool holds(QSize room, QSize size)
{
    return room.width() >= size.width() && room.height() >= size.height();
}

qint64 area(const QRect &r)
{
    // Empty is tested first, as two negative sides would multiply to a positive area; the 64-bit
    // product cannot overflow.
    return r.isEmpty() ? 0 : qint64(r.width()) * r.height();
}
} // namespace

PanelPlace ArrangePanel(QSize available, QSize around, QSize play, QSize wanted, int least)
{
    const QSize room = available - around;
    PanelPlace place;
    // With a room of 1912 x 970, a play area of 1200 x 700 and a wanted panel of 400 x 1100, 1600
    // fits across. The height becomes 970, and the panel has to scroll.
    if (play.width() + wanted.width() <= room.width()) {
        place.side = PanelSide::Beside;
        const int height = std::max(play.height(), std::min(wanted.height(), room.height()));
        place.panel = QSize(wanted.width(), height);
        place.window = QSize(play.width() + wanted.width(), height) + around;
        return place;
    }
    place.side = PanelSide::Below;
    const int width = std::max(play.width(), std::min(wanted.width(), room.width()));
    // A play area 700 high in a room of 970 leaves 270 for a panel wanting 500. When less than
    // `least` remains, `least` wins and the window grows taller than the room.
    const int height = std::max(least, std::min(wanted.height(), room.height() - play.height()));
    place.panel = QSize(width, height);
    place.window = QSize(width, play.height() + height) + around;
    return place;
}

QRect KeptInside(const QRect &frame, const QRect &available)
{
    // The left and top edges win when the frame is larger than the area. Otherwise a 400 wide
    // frame at 1800 on a 1920 wide area moves to 1520.
    const int x = std::max(available.left(), std::min(frame.left(), available.right() + 1 - frame.width()));
    const int y = std::max(available.top(), std::min(frame.top(), available.bottom() + 1 - frame.height()));
    return QRect(QPoint(x, y), frame.size());
}

QRect PlaceBeside(const QRect &available, const QRect &keep, QSize wanted, QSize minimum, int gap)
{
    // The minimum is cut to the area first, then the wanted size is raised to it, so minimum <=
    // wanted <= available holds from here on.
    minimum = minimum.boundedTo(available.size());
    wanted = wanted.boundedTo(available.size()).expandedTo(minimum);

    for (const Side side : Sides)
        if (holds(room(side, available, keep, gap).size(), wanted))
            return beside(side, available, keep, wanted, gap);

    QRect best;
    for (const Side side : Sides) {
        const QSize fits = wanted.boundedTo(room(side, available, keep, gap).size());
        // The strict comparison keeps the earlier side on a tie, and a size with no area never
        // beats the empty start.
        if (holds(fits, minimum) && area(QRect(QPoint(), fits)) > area(best))
            best = beside(side, available, keep, fits, gap);
    }
    if (!best.isEmpty())
        return best;

    // Nothing fits beside: the least covered, beside each side or in a corner of the screen.
    std::array<QRect, 8> candidates;
    for (std::size_t i = 0; i < Sides.size(); ++i)
        candidates[i] = beside(Sides[i], available, keep, minimum, gap);
    const int farX = available.x() + available.width() - minimum.width();
    const int farY = available.y() + available.height() - minimum.height();
    candidates[4] = QRect(QPoint(farX, available.y()), minimum);
    candidates[5] = QRect(QPoint(available.x(), available.y()), minimum);
    candidates[6] = QRect(QPoint(farX, farY), minimum);
    candidates[7] = QRect(QPoint(available.x(), farY), minimum);
    // Compares the overlap with the kept rectangle in pixels. min_element returns the first of
    // equals, so a place beside it is preferred to a corner.
    return *std::min_element(candidates.begin(), candidates.end(),
                             [&](const QRect &a, const QRect &b) { return area(a & keep) < area(b & keep); });
}

} // namespace toolkit
