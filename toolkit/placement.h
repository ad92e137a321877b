// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QSize>

namespace toolkit {

// Where a window's panel goes: beside its play area (to the right) or below it.
enum class PanelSide { Beside, Below };

struct PanelPlace {
    PanelSide side = PanelSide::Below;
    QSize panel;  // the panel's size
    QSize window; // the window's frame around the play area and the panel
    bool operator==(const PanelPlace &) const = default;
};

// The panel of a window whose frame may take `available` (a screen's free area), whose play area
// is `play` and never shrinks, and around whose central area the frame, title and menu take
// `around`. Beside the play area when the panel's `wanted` width fits there, as high as the room
// allows up to its wanted height but never lower than the play area; else below it, as wide as
// wanted (at least the play area's width) and as high as the room under the play area allows,
// `least` at the lowest (the window then overruns a screen too small for it). The play area is
// never covered: a panel given less than it needs scrolls.
PanelPlace ArrangePanel(QSize available, QSize around, QSize play, QSize wanted, int least);

// `frame` moved by as little as it takes to lie inside `available` where it fits (its top left
// corner inside it where it does not).
QRect KeptInside(const QRect &frame, const QRect &available);

// Where a window goes beside another one: the frame of a window of frame size `wanted` on
// `available` (a screen's available area) that leaves `keep` (the other window's frame) uncovered.
// In this order: at its size beside `keep` (right, left, below, above, `gap` pixels apart, level
// with it); else smaller, as large as the roomiest of those sides allows but not below `minimum`;
// else at `minimum` where it covers the least of `keep`. Always inside `available`: `minimum` and
// `wanted` are cut to its size first.
QRect PlaceBeside(const QRect &available, const QRect &keep, QSize wanted, QSize minimum, int gap = 8);

} // namespace toolkit
