#pragma once
// LenientDoubleValidator: the number validator of editable combo boxes that accepts either decimal
// sign. A text holding the locale's foreign sign once (and not its own) is read with that sign as
// the decimal sign, unless the text is acceptable as typed (a thousands group such as "1.234"
// under a decimal-comma locale keeps that meaning).
//
// Created with the system locale without group separators and standard notation.
// Threads: GUI thread only.
#include <QDoubleValidator>

class LenientDoubleValidator : public QDoubleValidator
{
    Q_OBJECT
public:
    LenientDoubleValidator(double bottom, double top, int decimals, QObject* parent = nullptr);

    QValidator::State validate(QString& text, int& pos) const override;
};
