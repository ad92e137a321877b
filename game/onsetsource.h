// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace game {

// How a card's onset is known: the paint finished ("paint"), the X server's vblank after the paint
// ("vblank", inferred), or the compositor reported the frame on screen ("screen"); or the player
// could not see the card at all ("not shown": the window hidden, covered or never presented), and
// it has no onset.
enum class TOnsetSource : std::uint8_t { Paint, Vblank, Screen, NotShown };

// "paint", "vblank", "screen" or "not shown".
constexpr const char *OnsetSourceText(TOnsetSource source)
{
    switch (source) {
    case TOnsetSource::Screen:
        return "screen";
    case TOnsetSource::Vblank:
        return "vblank";
    case TOnsetSource::NotShown:
        return "not shown";
    case TOnsetSource::Paint:
        break;
    }
    return "paint";
}

} // namespace game
