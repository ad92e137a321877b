// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QSize>

namespace toolkit {

// Where a window goes beside another one: the frame of a window of frame size `wanted` on
// `available` (a screen's available area) that leaves `keep` (the other window's frame) uncovered.
// In this order: at its size beside `keep` (right, left, below, above, `gap` pixels apart, level
// with it); else smaller, as large as the roomiest of those sides allows but not below `minimum`;
// else at `minimum` where it covers the least of `keep`. Always inside `available`: `minimum` and
// `wanted` are cut to its size first.
QRect PlaceBeside(const QRect &available, const QRect &keep, QSize wanted, QSize minimum, int gap = 8);

} // namespace toolkit
