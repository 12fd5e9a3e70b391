#include "widgets/LenientDoubleSpinBox.h"

#include "core/LocaleNumbers.h"

QValidator::State LenientDoubleSpinBox::validate(QString& text, int& pos) const
{
    const QString candidate = normalizeDecimalPoint(text, locale());
    if (!candidate.isNull()) {
        if (isGroupedInteger(text, locale())) {
            // A grouped thousand stays one when the spin box can take it as typed.
            QString typed = text;
            int typedPos = pos;
            if (QDoubleSpinBox::validate(typed, typedPos) == QValidator::Invalid)
                text = candidate;
        } else {
            text = candidate;
        }
    }
    // One character replaced by one: pos stays valid.
    return QDoubleSpinBox::validate(text, pos);
}

double LenientDoubleSpinBox::valueFromText(const QString& text) const
{
    QString copy = text;
    int pos = 0;
    validate(copy, pos);
    return QDoubleSpinBox::valueFromText(copy);
}
