#include "widgets/LenientDoubleValidator.h"

#include "core/LocaleNumbers.h"

LenientDoubleValidator::LenientDoubleValidator(double bottom, double top, int decimals, QObject* parent)
    : QDoubleValidator(bottom, top, decimals, parent)
{
    setNotation(QDoubleValidator::StandardNotation);
    setLocale(systemLocaleNoGroupSeparator());
}

QValidator::State LenientDoubleValidator::validate(QString& text, int& pos) const
{
    const QString normalized = normalizeDecimalPoint(text, locale());
    // A null result means the text has no single foreign sign: it is judged as typed.
    if (!normalized.isNull()) {
        QString asTyped = text;
        int typedPos = pos;
        if (QDoubleValidator::validate(asTyped, typedPos) != QValidator::Acceptable)
            text = normalized;
    }
    return QDoubleValidator::validate(text, pos);
}
