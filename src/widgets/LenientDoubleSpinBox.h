#pragma once
// LenientDoubleSpinBox: a QDoubleSpinBox that accepts either decimal sign. When the typed text lacks
// the locale's decimal sign but holds exactly one of the other ("." where the locale uses ",", or
// the reverse), that sign is taken as the decimal sign, except when the locale also uses it as group
// separator, the text reads as one thousands group ("1.234" in German) and the spin box accepts it
// as typed. Works on the widget's own QLocale; never touches the process locale.
//
// Threads: GUI thread only.
#include <QDoubleSpinBox>

class LenientDoubleSpinBox : public QDoubleSpinBox
{
    Q_OBJECT
public:
    using QDoubleSpinBox::QDoubleSpinBox;

    QValidator::State validate(QString& text, int& pos) const override;
    double valueFromText(const QString& text) const override;
};
