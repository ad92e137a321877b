// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

// A chart of reaction times: each point a stop (its number along the game, its time in ms), one
// colour and one marker shape a player, so that the players are told apart without colour too;
// hollow markers are anticipated stops; each player's median is a line across, where it has one.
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

    void setSeries(std::vector<Series> series);
    // The texts under the points' axis and of an empty chart; by default those of the stops.
    void setTexts(const QString &axis, const QString &empty);
    const std::vector<Series> &series() const { return all; }

    QSize sizeHint() const override { return {360, 240}; }
    QSize minimumSizeHint() const override { return {240, 160}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::vector<Series> all;
    QString axisText;
    QString emptyText;
};
