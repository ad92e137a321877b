// SPDX-License-Identifier: GPL-3.0-or-later
#include "onecharedit.h"

#include <QTextBoundaryFinder>

namespace toolkit {

namespace {
bool isWellFormedText(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.category() == QChar::Other_Control)
            return false;
        // A surrogate pair is one character in two units, so both are stepped over; a lone half is
        // refused.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return false;
    }
    return true;
}
} // namespace

QValidator::State OneCharValidator::validate(QString &input, int &) const
{
    if (input.isEmpty())
        return Acceptable;
    // Must come before the grapheme test: a carriage return with a line feed is one grapheme and
    // would pass it.
    if (!isWellFormedText(input))
        return Invalid;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, input);
    // Example: "e" with a combining accent has size 2 and its first boundary at 2, so it passes;
    // "ab" has it at 1.
    return graphemes.toNextBoundary() == input.size() ? Acceptable : Invalid;
}

OneCharEdit::OneCharEdit(QWidget *parent) : QLineEdit(parent)
{
    setValidator(new OneCharValidator(this));
}

} // namespace toolkit
