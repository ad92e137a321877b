// SPDX-License-Identifier: GPL-3.0-or-later
#include "reactionchart.h"

#include "colours.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {
// Told apart by colour (blue and orange stay apart for colour-blind eyes) and by shape and dashes.
// Each colour in a darker cut for light plot areas and a lighter one for dark plot areas.
struct Look {
    QColor onLight;
    QColor onDark;
    Qt::PenStyle median;
};
// Okabe and Ito's colours; a history may hold more than two players.
constexpr std::size_t Looks = 4;
// The index is the series number modulo Looks, and drawMarker picks its shape by the same
// remainder, so colour, dashes and shape must keep one order: circle, triangle, square, diamond. A
// fifth series looks like the first.
const Look PlayerLooks[Looks] = {{QColor(0, 114, 178), QColor(86, 180, 233), Qt::DashLine},
                                 {QColor(213, 94, 0), QColor(230, 159, 0), Qt::DashDotLine},
                                 {QColor(0, 158, 115), QColor(0, 158, 115), Qt::DotLine},
                                 {QColor(204, 121, 167), QColor(204, 121, 167), Qt::DashDotDotLine}};
// What a marker and a line need against the plot area to be seen (WCAG's figure for graphics).
constexpr double SeriesContrast = 3.0;

// Triangles and diamonds reach one pixel further than this, and the outline adds to it; addPoint's
// repaint margin allows for both.
constexpr int MarkerRadius = 4;

// A step of 1, 2 or 5 times a power of ten giving about `ticks` ticks over `range`.
double niceStep(double range, int ticks)
{
    // The range must be above zero, for its logarithm is taken; geometry() passes at least 100 for
    // times and 1 for stops. With 430 over 5 ticks, raw is 86 and power 10; 10, 20 and 50 are too
    // small, so the step is 100.
    const double raw = range / ticks;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 5.0})
        if (m * power >= raw)
            return m * power;
    return 10.0 * power;
}

QColor blend(const QColor &from, const QColor &to, double share)
{
    // A share of 0 gives `from` and 1 gives `to`; both are turned to RGB first so that their
    // components can be mixed one by one.
    const QColor a = from.toRgb(), b = to.toRgb();
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * share),
                            float(a.greenF() + (b.greenF() - a.greenF()) * share),
                            float(a.blueF() + (b.blueF() - a.blueF()) * share));
}
} // namespace

ReactionChart::ReactionChart(QWidget *parent) : QWidget(parent)
{
    // Qt then leaves out erasing the background, so paintEvent must cover every exposed pixel
    // itself; it does so with the plot picture, which is filled to its edges.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ReactionChart::setSeries(std::vector<Series> series)
{
    all = std::move(series);
    // The extents start from zero here, so the axes may shrink again; addPoint only ever widens
    // them.
    stops = 0;
    topMs = 0;
    for (const Series &s : all)
        for (const Point &point : s.points) {
            stops = std::max(stops, point.stop);
            topMs = std::max(topMs, point.ms);
        }
    forgetPlot();
    update();
}

void ReactionChart::setLabels(std::size_t series, const QString &player, std::optional<double> medianMs)
{
    Series &s = all.at(series);
    if (s.player == player && s.medianMs == medianMs)
        return;
    // Taken before the new values are stored: the old median's strip has to be repainted as well,
    // or its line would stay on screen. Medians do not enter the geometry, so changing one never
    // moves the axes.
    const Geometry g = geometry();
    const bool drawn = plotGeometry && *plotGeometry == g && g.drawable();
    // The legend and the median lines are drawn over the plot at each paint: only what moved is painted.
    if (!drawn || s.player != player || s.medianMs.has_value() != medianMs.has_value())
        update(0, 0, width(), legendHeight(g));
    if (drawn) {
        for (const std::optional<double> &ms : {s.medianMs, medianMs})
            if (ms)
                update(medianStrip(g, *ms));
    } else {
        update();
    }
    // update() only schedules a paint, so the labels stored here are the ones that paint will
    // draw.
    s.player = player;
    s.medianMs = medianMs;
}

int ReactionChart::legendHeight(const Geometry &g)
{
    // The legend's text starts 4 pixels down and has 4 below it. The plot area starts at 12 plus a
    // line, so the two never overlap.
    return 8 + g.line;
}

QRect ReactionChart::medianStrip(const Geometry &g, double ms)
{
    const int y = static_cast<int>(std::floor(g.at(0, ms).y()));
    return QRect(g.area.left(), y - 2, g.area.width(), 5);
}

void ReactionChart::addPoint(std::size_t series, Point point)
{
    // Asked before the point is added; afterwards the answer would include the point itself.
    const bool firstHollow = point.anticipated && !anyAnticipated(); // the legend gains its entry
    all.at(series).points.push_back(point);
    stops = std::max(stops, point.stop);
    topMs = std::max(topMs, point.ms);
    // Computed with the new extents. If it still equals the picture's geometry, the axes have not
    // moved and one marker on the picture is enough.
    const Geometry g = geometry();
    if (plotGeometry && *plotGeometry == g && !plot.isNull() && g.drawable()) {
        QPainter p(&plot);
        p.setRenderHint(QPainter::Antialiasing);
        // The same clip as in drawPoints, so a marker added alone is cut at the edges just as in a
        // full drawing.
        p.setClipRect(g.area);
        const QPointF at = g.at(point.stop, point.ms);
        drawMarker(p, series, at, point.anticipated);
        // A square of 15 by 15 pixels around the marker, wide enough for its tips, its outline and
        // the rounding of its centre.
        const int r = MarkerRadius + 3;
        update(QRect(at.toPoint() - QPoint(r, r), QSize(2 * r + 1, 2 * r + 1)));
        if (firstHollow)
            update(0, 0, width(), legendHeight(g));
    } else {
        forgetPlot(); // the axes grew: drawn anew at the next paint
        update();
    }
}

void ReactionChart::setTexts(const QString &axis, const QString &empty)
{
    axisText = axis;
    emptyText = empty;
    forgetPlot();
    update();
}

QColor ReactionChart::plotColour() const
{
    return palette().color(QPalette::Base);
}

QColor ReactionChart::seriesColour(std::size_t series) const
{
    const Look &look = PlayerLooks[series % Looks];
    return toolkit::DistinctOn(plotColour(), {look.onLight, look.onDark}, SeriesContrast);
}

QFont ReactionChart::smallFont() const
{
    // Sized in pixels like the margins around it. Measuring and painting must both use this font,
    // or texts would leave the room that geometry() reserves.
    QFont small = font();
    small.setPixelSize(12);
    return small;
}

QSize ReactionChart::sizeHint() const
{
    return QSize(360, 240).expandedTo(minimumSizeHint());
}

QSize ReactionChart::minimumSizeHint() const
{
    const QFontMetrics metrics(smallFont());
    // With these margins taken off again by geometry(), the plot area is left exactly the title's
    // length plus 6 high, which is what the turned title needs.
    const int line = metrics.height();
    // Above the plot the legend, below it the stops' numbers and the axis' name (as geometry()).
    return {160, 12 + line + metrics.horizontalAdvance(timeAxisText()) + 6 + 2 * line + 10};
}

QString ReactionChart::timeAxisText()
{
    return tr("Reaction time (ms)");
}

QPointF ReactionChart::Geometry::at(double stop, double ms) const
{
    // Stops keep 8 pixels clear of both sides; times run from the bottom edge upwards. With the
    // area at 50, 316 wide and topStop 15, stop 5 lies at 50 + 8 + 5 / 15 * 300 = 158.
    return {area.left() + 8 + stop / topStop * (area.width() - 16), area.bottom() - ms / topMs * area.height()};
}

ReactionChart::Geometry ReactionChart::geometry() const
{
    const QFontMetrics metrics(smallFont());
    Geometry g;
    g.line = metrics.height();
    g.stepMs = niceStep(std::max(topMs, 100.0), 5);
    // Leaves about 5% above the longest time, rounded up to a whole step. With a step of 100, 430
    // ms gives a top of 500 and so does 470, but 480 gives 600 and a new picture.
    g.topMs = std::max(1.0, std::ceil(topMs * 1.05 / g.stepMs)) * g.stepMs;
    // The stop axis ends at a round number past the last stop, so that it grows now and then, not
    // with every stop.
    g.stopStep = std::max(1, static_cast<int>(niceStep(std::max(stops, 1), 6)));
    // Rounds up to a multiple of the step: 13 stops have a step of 5 and end at 15, and the axis
    // stays there until stop 16 takes it to 20. For one stop the nice step is 0.2, which the cast
    // makes 0, hence the minimum of 1.
    g.topStop = std::max(1, (stops + g.stopStep - 1) / g.stopStep) * g.stopStep;
    // Room on the left for the turned title, one line wide, and for the number at the top of the
    // time axis.
    const int left = g.line + 8 + metrics.horizontalAdvance(QString::number(g.topMs, 'f', 0));
    const int top = 12 + g.line;
    g.area = QRect(left, top, width() - left - 12, height() - top - 2 * g.line - 10);
    return g;
}

void ReactionChart::forgetPlot()
{
    // Only the geometry goes; the old pixmap stays until renderPlot replaces it. Without a
    // geometry the next paint draws the plot anew, and addPoint and setLabels take their
    // full-repaint branch.
    plotGeometry.reset();
}

void ReactionChart::paintEvent(QPaintEvent *event)
{
    const Geometry g = geometry();
    // The device pixel ratio is not part of Geometry, yet it can change when the window moves to
    // another screen, and the picture would then have the wrong resolution.
    if (!plotGeometry || *plotGeometry != g || plot.devicePixelRatio() != devicePixelRatioF() ||
        plot.deviceIndependentSize() != QSizeF(size()))
        renderPlot(g);
    QPainter p(this);
    const QRect dirty = event->rect();
    const qreal ratio = plot.devicePixelRatio();
    // The target is in widget coordinates but the source in the pixmap's own pixels: at a ratio of
    // 2, the area at (10, 20) of 30 by 40 is read from (20, 40), 60 by 80.
    p.drawPixmap(dirty, plot, QRectF(QPointF(dirty.topLeft()) * ratio, QSizeF(dirty.size()) * ratio));
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(smallFont());
    if (dirty.top() < legendHeight(g))
        drawLegend(p);
    if (g.drawable() && stops > 0)
        drawMedians(p, g);
}

void ReactionChart::changeEvent(QEvent *event)
{
    // Colours and fonts are fixed in the picture, and a change of palette leaves the geometry
    // equal, so paintEvent alone would not notice it.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange ||
        event->type() == QEvent::StyleChange)
        forgetPlot();
    QWidget::changeEvent(event);
}

void ReactionChart::renderPlot(const Geometry &g)
{
    const qreal ratio = devicePixelRatioF();
    // Allocated in device pixels, 540 by 360 for a widget of 360 by 240 at 1.5; once the ratio is
    // set, painting on it uses widget coordinates.
    plot = QPixmap((QSizeF(size()) * ratio).toSize());
    plot.setDevicePixelRatio(ratio);
    plot.fill(palette().color(QPalette::Window));
    // Set even when the area is too small to draw in, so that the plain background counts as the
    // finished picture for this geometry.
    plotGeometry = g;
    if (!g.drawable())
        return;
    QPainter p(&plot);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(smallFont());
    drawGrid(p, g);
    drawAxes(p, g);
    if (stops == 0) {
        p.setPen(blend(plotColour(), palette().color(QPalette::Text), 0.6));
        p.drawText(g.area, Qt::AlignCenter, emptyText.isEmpty() ? tr("No correct-card stop yet") : emptyText);
        return;
    }
    drawPoints(p, g);
}

bool ReactionChart::anyAnticipated() const
{
    return std::any_of(all.begin(), all.end(), [](const Series &s) {
        return std::any_of(s.points.begin(), s.points.end(), [](const Point &point) { return point.anticipated; });
    });
}

// Both legend() and drawLegend take their entries from here, so the texts reported and those drawn
// keep the same order. The hollow entry belongs to no player; its series number is not used.
std::vector<ReactionChart::LegendEntry> ReactionChart::legendEntries() const
{
    std::vector<LegendEntry> entries;
    for (std::size_t i = 0; i < all.size(); ++i) {
        entries.push_back({LegendEntry::Kind::Player, i, all[i].player});
        if (all[i].medianMs)
            entries.push_back({LegendEntry::Kind::Median, i, tr("median")});
    }
    if (anyAnticipated())
        entries.push_back({LegendEntry::Kind::Hollow, 0, tr("hollow: anticipated")});
    return entries;
}

QStringList ReactionChart::legend() const
{
    QStringList texts;
    for (const LegendEntry &entry : legendEntries())
        texts.append(entry.text);
    return texts;
}

// Across the top: each player's marker and name, the dash of the median line when one is drawn,
// and what a hollow marker means when one is drawn.
void ReactionChart::drawLegend(QPainter &p) const
{
    const QFontMetrics metrics(p.font());
    const double middle = 4 + metrics.height() / 2.0;
    const int baseline = 4 + metrics.ascent();
    int x = 8;
    for (const LegendEntry &entry : legendEntries()) {
        QString text = entry.text;
        switch (entry.kind) {
        case LegendEntry::Kind::Player:
            drawMarker(p, entry.series, QPointF(x + MarkerRadius, middle), false);
            x += 2 * MarkerRadius + 4;
            // Cut to 120 pixels on screen only; legend() returns the whole name.
            text = metrics.elidedText(text, Qt::ElideRight, 120);
            break;
        case LegendEntry::Kind::Median:
            p.setPen(QPen(seriesColour(entry.series), 1.5, PlayerLooks[entry.series % Looks].median));
            p.drawLine(QPointF(x, middle), QPointF(x + 22, middle));
            x += 26;
            break;
        case LegendEntry::Kind::Hollow:
            break;
        }
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(x, baseline, text);
        // The smaller gap after a player's name keeps its median entry close to it.
        x += metrics.horizontalAdvance(text) + (entry.kind == LegendEntry::Kind::Player ? 6 : 16);
    }
}

// The plot area and its lines across at each step of time.
void ReactionChart::drawGrid(QPainter &p, const Geometry &g) const
{
    p.fillRect(g.area, plotColour());
    p.setPen(blend(plotColour(), palette().color(QPalette::Text), 0.25));
    // Half a step of slack lets the line at topMs be drawn even if the sum comes out slightly
    // above it, and still keeps out the next one.
    for (double ms = g.stepMs; ms <= g.topMs + g.stepMs / 2; ms += g.stepMs) {
        const double y = g.at(0, ms).y();
        p.drawLine(QPointF(g.area.left(), y), QPointF(g.area.right(), y));
    }
}

// The two axes with their ticks, numbers and names.
void ReactionChart::drawAxes(QPainter &p, const Geometry &g) const
{
    const QRect &area = g.area;
    const int line = g.line;
    p.setPen(palette().color(QPalette::Text));
    p.drawLine(area.bottomLeft(), area.bottomRight());
    p.drawLine(area.bottomLeft(), area.topLeft());
    p.setPen(palette().color(QPalette::WindowText));
    for (double ms = 0; ms <= g.topMs + g.stepMs / 2; ms += g.stepMs) {
        const double y = g.at(0, ms).y();
        // Starts right of the turned title and ends 4 pixels before the axis.
        p.drawText(QRectF(line + 2, y - line / 2.0, area.left() - line - 6, line), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(ms, 'f', 0));
    }
    for (int stop = 0; stop <= g.topStop; stop += g.stopStep) {
        const QPointF tick = g.at(stop, 0);
        p.drawLine(tick, tick + QPointF(0, 4));
        p.drawText(QRectF(tick.x() - 30, area.bottom() + 5, 60, line), Qt::AlignHCenter | Qt::AlignTop,
                   QString::number(stop));
    }
    p.drawText(QRect(area.left(), height() - line - 2, area.width(), line), Qt::AlignHCenter,
               axisText.isEmpty() ? tr("Correct-card stops") : axisText);
    // After the turn, x runs up the widget and y to the right, so the rectangle spans the plot
    // area's height around its centre and the title reads upwards. The restore brings back the
    // untouched coordinates.
    p.save();
    p.translate(2, area.center().y());
    p.rotate(-90);
    p.drawText(QRect(-area.height() / 2, 0, area.height(), line), Qt::AlignHCenter, timeAxisText());
    p.restore();
}

void ReactionChart::drawMarker(QPainter &p, std::size_t series, QPointF at, bool hollow) const
{
    const QColor colour = seriesColour(series);
    p.setPen(QPen(colour, 1.5));
    // A hollow marker is filled with the plot colour rather than left unfilled, so grid lines and
    // markers under it do not show through.
    p.setBrush(hollow ? QBrush(plotColour()) : QBrush(colour));
    const double r = MarkerRadius;
    if (series % Looks == 0) {
        p.drawEllipse(at, r, r);
    } else if (series % Looks == 2) {
        p.drawRect(QRectF(at - QPointF(r, r), at + QPointF(r, r)));
    } else if (series % Looks == 3) {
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

void ReactionChart::drawPoints(QPainter &p, const Geometry &g) const
{
    p.save();
    // A marker at 0 ms has its lower half below the axis; the clip keeps it off the numbers there.
    p.setClipRect(g.area);
    for (std::size_t i = 0; i < all.size(); ++i)
        for (const Point &point : all[i].points)
            drawMarker(p, i, g.at(point.stop, point.ms), point.anticipated);
    p.restore();
}

void ReactionChart::drawMedians(QPainter &p, const Geometry &g) const
{
    p.save();
    // The time axis is fitted to the points alone, so a median above its top is clipped away
    // instead of crossing the legend.
    p.setClipRect(g.area);
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (!all[i].medianMs)
            continue;
        p.setPen(QPen(seriesColour(i), 1.5, PlayerLooks[i % Looks].median));
        const double y = g.at(0, *all[i].medianMs).y();
        p.drawLine(QPointF(g.area.left(), y), QPointF(g.area.right(), y));
    }
    p.restore();
}
