// SPDX-License-Identifier: GPL-3.0-or-later
#include "keytime.h"

#include <QKeyEvent>
#include <algorithm>

namespace toolkit {

std::int64_t KeyPressTimeNs(const QEvent *event, std::int64_t receivedNs)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return receivedNs;
    const quint64 stamp = static_cast<const QKeyEvent *>(event)->timestamp();
    if (stamp == 0 || receivedNs < 0)
        return receivedNs;
    const auto receivedMs = static_cast<quint64>(receivedNs / 1'000'000);
    quint64 ageMs = 0;
    // Example: received at 4294967300 ms, 4 past 2^32, with a stamp of 4294967290, the age is 10.
    // A stamp ahead of the receipt turns into an age near 2^32, which the limit below refuses.
    if (stamp <= 0xFFFF'FFFFu) // 32 bits wrap after 49.7 days of the clock: compare modulo 2^32
        ageMs = static_cast<std::uint32_t>(receivedMs - stamp);
    else if (stamp <= receivedMs)
        ageMs = receivedMs - stamp;
    else // ahead of the receipt: another clock
        return receivedNs;
    if (ageMs > static_cast<quint64>(MaxKeyStampAgeMs))
        return receivedNs;
    // Example: stamp 5000 received at 5000.2 ms gives 5000.5 ms, later than the receipt, so the
    // minimum takes the receipt.
    const std::int64_t stampedNs = static_cast<std::int64_t>(receivedMs - ageMs) * 1'000'000 + 500'000;
    return std::min(stampedNs, receivedNs);
}

} // namespace toolkit
