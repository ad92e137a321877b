// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>
#include <QProxyStyle>
#include <array>
#include <vector>

namespace toolkit {

// Draws a line edit's panel (its background and frame, which a style such as Fusion strokes with
// antialiasing at every paint) once for each look and keeps the picture, so that an edit whose
// text changes often repaints at the cost of its text. The look is the size, the state, the
// direction, the pixel ratio and every colour of the palette in use; the rest is the base style's.
class KeptPanelStyle : public QProxyStyle {
    Q_OBJECT

public:
    // The application's style as it is now, as the base: null where it cannot be made again by name.
    static KeptPanelStyle *OfApplicationStyle(QObject *parent);
    // Over the given style, which it takes.
    static KeptPanelStyle *Over(QStyle *base, QObject *parent);

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;

private:
    // What a panel's pixels depend on; compared whole at every paint, so kept cheap to make.
    struct Look {
        QSize size;
        quint32 state = 0;
        int direction = 0;
        qreal ratio = 1.0;
        int lineWidth = 0;
        int midLineWidth = 0;
        int features = 0;
        int frameShape = 0;
        std::array<quint64, QPalette::NColorRoles> colours{};
        bool operator==(const Look &) const = default;
    };
    struct Kept {
        Look look;
        QPixmap panel;
    };

    explicit KeptPanelStyle(QStyle *base);

    mutable std::vector<Kept> kept; // the most recently drawn first
};

} // namespace toolkit
