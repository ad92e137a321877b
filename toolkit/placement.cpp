// SPDX-License-Identifier: GPL-3.0-or-later
#include "placement.h"

#include <algorithm>

namespace toolkit {

PanelPlace ArrangePanel(QSize available, QSize around, QSize play, QSize wanted, int least)
{
    const QSize room = available - around;
    PanelPlace place;
    if (play.width() + wanted.width() <= room.width()) {
        place.side = PanelSide::Beside;
        const int height = std::max(play.height(), std::min(wanted.height(), room.height()));
        place.panel = QSize(wanted.width(), height);
        place.window = QSize(play.width() + wanted.width(), height) + around;
        return place;
    }
    place.side = PanelSide::Below;
    const int width = std::max(play.width(), std::min(wanted.width(), room.width()));
    const int height = std::max(least, std::min(wanted.height(), room.height() - play.height()));
    place.panel = QSize(width, height);
    place.window = QSize(width, play.height() + height) + around;
    return place;
}

QRect KeptInside(const QRect &frame, const QRect &available)
{
    const int x = std::max(available.left(), std::min(frame.left(), available.right() + 1 - frame.width()));
    const int y = std::max(available.top(), std::min(frame.top(), available.bottom() + 1 - frame.height()));
    return QRect(QPoint(x, y), frame.size());
}

} // namespace toolkit
