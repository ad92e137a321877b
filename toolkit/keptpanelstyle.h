// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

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

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;

private:
    explicit KeptPanelStyle(QStyle *base);
};

} // namespace toolkit
