// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace game {

// How a card's onset is known: the paint finished ("paint"), the X server's vblank after the paint
// ("vblank", inferred), or the compositor reported the frame on screen ("screen").
enum class TOnsetSource : std::uint8_t { Paint, Vblank, Screen };

// "paint", "vblank" or "screen".
constexpr const char *OnsetSourceText(TOnsetSource source)
{
    return source == TOnsetSource::Screen ? "screen" : source == TOnsetSource::Vblank ? "vblank" : "paint";
}

} // namespace game
