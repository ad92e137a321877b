// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

class QEvent;

namespace toolkit {

// When a typed character was typed, on the monotonic clock (MonotonicNs), given when the program
// received its event. X and Wayland stamp a key event with the milliseconds of that clock (32 bits
// on the wire); other platforms and synthetic events carry another clock or 0. So a stamp counts
// only when it lies 0..MaxKeyStampAgeMs before the receipt: then the press is taken at the middle of
// its stamped millisecond, never after the receipt. Otherwise (and for input-method commits, which
// carry no stamp) the press is the receipt.
constexpr std::int64_t MaxKeyStampAgeMs = 1000;
std::int64_t KeyPressTimeNs(const QEvent *event, std::int64_t receivedNs);

} // namespace toolkit
