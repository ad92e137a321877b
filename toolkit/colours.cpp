// SPDX-License-Identifier: GPL-3.0-or-later
#include "colours.h"

#include <algorithm>
#include <cmath>

namespace toolkit {

namespace {
// Undoes the sRGB curve for a channel from 0 to 1: a straight line near black, a power above it;
// 0.5 gives about 0.214.
double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &c)
{
    const QColor rgb = c.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}
} // namespace

double ContrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. White and
    // black give 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableTextOn(const QColor &background)
{
    const QColor black(Qt::black), white(Qt::white);
    return ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
}

QColor DistinctOn(const QColor &background, std::initializer_list<QColor> choices, double ratio)
{
    QColor best;
    for (const QColor &choice : choices) {
        if (ContrastRatio(choice, background) >= ratio)
            return choice;
        // The fallback while no choice has reached the ratio; a tie keeps the earlier one, and an
        // empty list returns an invalid colour.
        if (!best.isValid() || ContrastRatio(choice, background) > ContrastRatio(best, background))
            best = choice;
    }
    return best;
}

} // namespace toolkit
