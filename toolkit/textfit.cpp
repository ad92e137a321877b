// SPDX-License-Identifier: GPL-3.0-or-later
#include "textfit.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

namespace toolkit {

QRect TextArea(const QLineEdit *edit)
{
    // As QLineEdit::paintEvent lays out its text.
    QStyleOptionFrame frame;
    frame.initFrom(edit);
    frame.rect = edit->contentsRect();
    frame.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, edit) : 0;
    frame.state |= QStyle::State_Sunken;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &frame, edit);
    constexpr int OwnMargin = 2;
    return contents.marginsRemoved(edit->textMargins()).adjusted(OwnMargin, 0, -OwnMargin, 0);
}

namespace {
int widest(const QFont &font, const QStringList &texts)
{
    const QFontMetrics metrics(font);
    int width = 0;
    for (const QString &text : texts)
        for (const QString &line : text.split(QLatin1Char('\n')))
            width = std::max(width, metrics.horizontalAdvance(QString(line).remove(QLatin1Char('\r'))));
    return width;
}

// A cut of the face itself, not the regular one stretched by Qt.
bool hasOwnCut(const QFont &regular, const QFont &cut)
{
    const QFontInfo regularInfo(regular), cutInfo(cut);
    return cutInfo.family() == regularInfo.family() && cutInfo.styleName() != regularInfo.styleName();
}
} // namespace

QFont FittingFont(const QFont &designed, const QStringList &texts, int width)
{
    QFont narrower = designed;
    narrower.setStretch(QFont::SemiCondensed);
    if (hasOwnCut(designed, narrower))
        return narrower;
    QFont font = designed;
    font.setStretch(QFont::Unstretched);
    while (font.pixelSize() > MinFittingPixelSize && widest(font, texts) > width)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

QString ElideHead(const QString &head, const QString &tail, const QFont &font, int width)
{
    const QFontMetrics metrics(font);
    const int room = std::max(width - metrics.horizontalAdvance(tail), 0);
    // A visible character is at least a pixel wide, so no more of a long head than the width can
    // be on show: measuring only that start bounds the work.
    qsizetype kept = std::min(head.size(), static_cast<qsizetype>(width) + 1);
    if (kept < head.size() && kept > 0 && head.at(kept - 1).isHighSurrogate())
        --kept;
    const QString start = head.left(kept);
    QString shown = metrics.elidedText(start, Qt::ElideRight, room);
    if (kept < head.size() && shown == start)
        shown += QChar(0x2026);
    return shown + tail;
}

} // namespace toolkit
