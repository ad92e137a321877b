// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

// A chart of reaction times: each point a stop (its number along the game, its time in ms), one
// colour and one marker shape a player, so that the players are told apart without colour too;
// hollow markers are anticipated stops; a player's median, when there is one, is a line across.
// Drawn in the widget's palette: the plot area in its base colour, axes, grid and texts in its text
// colour, each player's colour chosen to stand out against the plot area.
// The plot is kept as a picture: a point added inside the axes is drawn onto it alone, so a long
// game costs a paint no more than a short one.
class ReactionChart : public QWidget {
    Q_OBJECT

public:
    struct Point {
        int stop; // 1, 2, ... along the game
        double ms;
        bool anticipated;
    };
    struct Series {
        QString player;
        std::vector<Point> points;
        std::optional<double> medianMs;
    };

    explicit ReactionChart(QWidget *parent = nullptr);

    // All of it anew (a new game, another number of players).
    void setSeries(std::vector<Series> series);
    // One series' name and median; its points stay.
    void setLabels(std::size_t series, const QString &player, std::optional<double> medianMs);
    // A point at the end of a series.
    void addPoint(std::size_t series, Point point);
    // The texts under the points' axis and of an empty chart; by default those of the stops.
    void setTexts(const QString &axis, const QString &empty);
    const std::vector<Series> &series() const { return all; }

    // The colour of a player's markers and median line in the palette now in use.
    QColor seriesColour(std::size_t series) const;
    // The plot area's colour.
    QColor plotColour() const;
    // The legend's texts in the order drawn: a player's name, "median" after it when its median
    // line is drawn, and what a hollow marker means when one is drawn.
    QStringList legend() const;

    QSize sizeHint() const override;
    // High enough for the time axis' title along it, whole, in the font in use.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Where everything goes, from the widget's size, its font and the extent of the points.
    struct Geometry {
        QRect area;       // the plot area inside the axes
        int line = 0;     // the height of a line of the chart's text
        double topMs = 1; // the top of the time axis and its step
        double stepMs = 1;
        int topStop = 1; // the end of the stop axis and its step
        int stopStep = 1;

        QPointF at(double stop, double ms) const;
        bool drawable() const { return area.width() >= 20 && area.height() >= 20; }
        bool operator==(const Geometry &) const = default;
    };
    Geometry geometry() const;
    static int legendHeight(const Geometry &g);
    static QRect medianStrip(const Geometry &g, double ms);

    struct LegendEntry {
        enum class Kind { Player, Median, Hollow } kind;
        std::size_t series;
        QString text;
    };
    std::vector<LegendEntry> legendEntries() const;
    bool anyAnticipated() const;

    void renderPlot(const Geometry &g);
    void drawLegend(QPainter &p) const;
    void drawGrid(QPainter &p, const Geometry &g) const;
    void drawAxes(QPainter &p, const Geometry &g) const;
    void drawMarker(QPainter &p, std::size_t series, QPointF at, bool hollow) const;
    void drawPoints(QPainter &p, const Geometry &g) const;
    void drawMedians(QPainter &p, const Geometry &g) const;
    QFont smallFont() const;
    static QString timeAxisText();
    void forgetPlot();

    std::vector<Series> all;
    int stops = 0;    // the largest stop number
    double topMs = 0; // the longest time
    QPixmap plot;     // background, grid, axes and points, as drawn for plotGeometry
    std::optional<Geometry> plotGeometry;
    QString axisText;
    QString emptyText;
};
