// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QRect>
#include <QStringList>

class QLineEdit;

namespace toolkit {

// Where a line edit draws its text: inside its frame, its text margins and the two pixels
// QLineEdit keeps free on either side; and its width.
QRect TextArea(const QLineEdit *edit);
inline int TextWidth(const QLineEdit *edit)
{
    return TextArea(edit).width();
}

// A font at the designed pixel size whose face fits every text in `width` pixels. The face's
// narrower cut (semi-condensed) of the same height when it has one; a face without one (Qt would
// squeeze its regular glyphs) keeps its width and gets the largest pixel size, at most the designed
// one, at which the widest text fits (not below MinFittingPixelSize).
QFont FittingFont(const QFont &designed, const QStringList &texts, int width);
constexpr int MinFittingPixelSize = 11;

// head + tail in at most `width` pixels: the head shortened with an ellipsis when the whole does not
// fit, the tail always whole. The work is bounded by the width, not by the length of the head.
QString ElideHead(const QString &head, const QString &tail, const QFont &font, int width);

} // namespace toolkit
