#pragma once

#include <QValidator>

// Digits only, and no more than a 32-bit signed field holds; anything else is refused.
class Int32DigitsValidator : public QValidator
{
    Q_OBJECT

public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override;
};
