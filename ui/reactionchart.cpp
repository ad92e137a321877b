// SPDX-License-Identifier: GPL-3.0-or-later
#include "reactionchart.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {
// Told apart by colour (blue and orange stay apart for colour-blind eyes) and by shape and dashes.
struct Look {
    QColor colour;
    Qt::PenStyle median;
};
// Okabe and Ito's colours; a history may hold more than two players.
constexpr int Looks = 4;
const Look PlayerLooks[Looks] = {{QColor(0, 114, 178), Qt::DashLine},
                                 {QColor(213, 94, 0), Qt::DashDotLine},
                                 {QColor(0, 158, 115), Qt::DotLine},
                                 {QColor(204, 121, 167), Qt::DashDotDotLine}};

constexpr int MarkerRadius = 4;

void drawMarker(QPainter &p, int player, QPointF at, bool hollow)
{
    const Look &look = PlayerLooks[player % Looks];
    p.setPen(QPen(look.colour, 1.5));
    p.setBrush(hollow ? QBrush(Qt::white) : QBrush(look.colour));
    const double r = MarkerRadius;
    if (player % Looks == 0) {
        p.drawEllipse(at, r, r);
    } else if (player % Looks == 2) {
        p.drawRect(QRectF(at - QPointF(r, r), at + QPointF(r, r)));
    } else if (player % Looks == 3) {
        QPainterPath diamond;
        diamond.moveTo(at + QPointF(0, -r - 1));
        diamond.lineTo(at + QPointF(r + 1, 0));
        diamond.lineTo(at + QPointF(0, r + 1));
        diamond.lineTo(at + QPointF(-r - 1, 0));
        diamond.closeSubpath();
        p.drawPath(diamond);
    } else {
        QPainterPath triangle;
        triangle.moveTo(at + QPointF(0, -r - 1));
        triangle.lineTo(at + QPointF(r + 1, r));
        triangle.lineTo(at + QPointF(-r - 1, r));
        triangle.closeSubpath();
        p.drawPath(triangle);
    }
}

// A step of 1, 2 or 5 times a power of ten giving about `ticks` ticks over `range`.
double niceStep(double range, int ticks)
{
    const double raw = range / ticks;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 5.0})
        if (m * power >= raw)
            return m * power;
    return 10.0 * power;
}
} // namespace

ReactionChart::ReactionChart(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ReactionChart::setSeries(std::vector<Series> series)
{
    all = std::move(series);
    update();
}

void ReactionChart::setTexts(const QString &axis, const QString &empty)
{
    axisText = axis;
    emptyText = empty;
    update();
}

void ReactionChart::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    QFont small = font();
    small.setPixelSize(12);
    p.setFont(small);
    const QFontMetrics metrics(small);
    const int line = metrics.height();

    int stops = 0;
    double topMs = 0;
    for (const Series &s : all)
        for (const Point &point : s.points) {
            stops = std::max(stops, point.stop);
            topMs = std::max(topMs, point.ms);
        }

    // Legend across the top: marker, player, and the dash of the median line.
    int x = 8;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const int player = static_cast<int>(i);
        drawMarker(p, player, QPointF(x + MarkerRadius, 4 + line / 2.0), false);
        x += 2 * MarkerRadius + 4;
        p.setPen(Qt::black);
        const QString name = metrics.elidedText(all[i].player, Qt::ElideRight, 120);
        p.drawText(x, 4 + metrics.ascent(), name);
        x += metrics.horizontalAdvance(name) + 6;
        if (!all[i].medianMs) {
            x += 10;
            continue;
        }
        p.setPen(QPen(PlayerLooks[player % Looks].colour, 1.5, PlayerLooks[player % Looks].median));
        p.drawLine(QPointF(x, 4 + line / 2.0), QPointF(x + 22, 4 + line / 2.0));
        x += 26;
        p.setPen(Qt::black);
        p.drawText(x, 4 + metrics.ascent(), tr("median"));
        x += metrics.horizontalAdvance(tr("median")) + 16;
    }
    const bool anticipations = std::any_of(all.begin(), all.end(), [](const Series &s) {
        return std::any_of(s.points.begin(), s.points.end(), [](const Point &point) { return point.anticipated; });
    });
    if (anticipations) {
        p.setPen(Qt::black);
        p.drawText(x, 4 + metrics.ascent(), tr("hollow: anticipated"));
    }

    const double stepMs = niceStep(std::max(topMs, 100.0), 5);
    const double axisTopMs = std::max(1.0, std::ceil(topMs * 1.05 / stepMs)) * stepMs;
    const QString widest = QString::number(axisTopMs, 'f', 0);
    const QRect plot(line + 8 + metrics.horizontalAdvance(widest), 12 + line, 0, 0);
    const QRect area(plot.left(), plot.top(), width() - plot.left() - 12, height() - plot.top() - 2 * line - 10);
    if (area.width() < 20 || area.height() < 20)
        return;
    const int lastStop = std::max(stops, 1);
    const auto at = [&](double stop, double ms) {
        const double fx = lastStop == 1 ? 0.5 : (stop - 1) / (lastStop - 1);
        return QPointF(area.left() + 8 + fx * (area.width() - 16), area.bottom() - ms / axisTopMs * area.height());
    };

    // Axes with their ticks and labels.
    p.setPen(QColor(200, 200, 200));
    for (double ms = 0; ms <= axisTopMs + stepMs / 2; ms += stepMs) {
        const double y = at(1, ms).y();
        p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    }
    p.setPen(Qt::black);
    p.drawLine(area.bottomLeft(), area.bottomRight());
    p.drawLine(area.bottomLeft(), area.topLeft());
    for (double ms = 0; ms <= axisTopMs + stepMs / 2; ms += stepMs) {
        const double y = at(1, ms).y();
        const QString label = QString::number(ms, 'f', 0);
        p.drawText(QRectF(line + 2, y - line / 2.0, area.left() - line - 6, line), Qt::AlignRight | Qt::AlignVCenter,
                   label);
    }
    const double stopStep = std::max(1.0, niceStep(lastStop, 6));
    for (double stop = 1; stop <= lastStop; stop += stopStep) {
        const QPointF tick = at(stop, 0);
        p.drawLine(tick, tick + QPointF(0, 4));
        p.drawText(QRectF(tick.x() - 30, area.bottom() + 5, 60, line), Qt::AlignHCenter | Qt::AlignTop,
                   QString::number(stop, 'f', 0));
    }
    p.drawText(QRect(area.left(), height() - line - 2, area.width(), line), Qt::AlignHCenter,
               axisText.isEmpty() ? tr("Correct-card stops") : axisText);
    p.save();
    p.translate(2, area.center().y());
    p.rotate(-90);
    p.drawText(QRect(-area.height() / 2, 0, area.height(), line), Qt::AlignHCenter, tr("Reaction time (ms)"));
    p.restore();

    if (stops == 0) {
        p.setPen(Qt::darkGray);
        p.drawText(area, Qt::AlignCenter, emptyText.isEmpty() ? tr("No correct-card stop yet") : emptyText);
        return;
    }
    p.setClipRect(area.adjusted(-MarkerRadius - 2, -MarkerRadius - 2, MarkerRadius + 2, 0));
    for (std::size_t i = 0; i < all.size(); ++i) {
        const int player = static_cast<int>(i);
        if (all[i].medianMs) {
            const Look &look = PlayerLooks[player % Looks];
            p.setPen(QPen(look.colour, 1.5, look.median));
            const double y = at(1, *all[i].medianMs).y();
            p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        }
        for (const Point &point : all[i].points)
            drawMarker(p, player, at(point.stop, point.ms), point.anticipated);
    }
}
