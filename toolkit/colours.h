// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <initializer_list>

namespace toolkit {

// The contrast ratio of two colours as WCAG 2 defines it: 1 (the same) to 21 (black on white).
double ContrastRatio(const QColor &a, const QColor &b);

// Black or white, whichever reads better on `background` (WCAG AA wants 4.5:1 for text; one of the
// two always reaches it).
QColor ReadableTextOn(const QColor &background);

// The first of `choices` that keeps `ratio` against `background`; else the one of most contrast.
QColor DistinctOn(const QColor &background, std::initializer_list<QColor> choices, double ratio);

} // namespace toolkit
