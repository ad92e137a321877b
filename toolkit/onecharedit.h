// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>
#include <QValidator>

namespace toolkit {

// Accepts an empty text or exactly one character as a person sees it (one grapheme: an emoji
// or a letter with combining accents stays whole), and no control character.
class OneCharValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override;
};

// A line edit that holds at most one such character.
class OneCharEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit OneCharEdit(QWidget *parent = nullptr);
};

} // namespace toolkit
