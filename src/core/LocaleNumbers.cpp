#include "core/LocaleNumbers.h"

namespace LocaleNumbersDetail {

// The decimal sign a user of the other convention would type, or an empty text when the locale's
// decimal point is neither "." nor ",".
QString foreignSign(const QLocale& locale)
{
    const QString point = locale.decimalPoint();
    if (point == QLatin1String("."))
        return QStringLiteral(",");
    if (point == QLatin1String(","))
        return QStringLiteral(".");
    return QString();
}

bool allDecimalDigits(QStringView text)
{
    for (const QChar c : text) {
        if (!c.isDigit()) // Unicode general category Nd
            return false;
    }
    return true;
}

} // namespace LocaleNumbersDetail

QLocale systemLocaleNoGroupSeparator()
{
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

QString normalizeDecimalPoint(const QString& text, const QLocale& locale)
{
    const QString foreign = LocaleNumbersDetail::foreignSign(locale);
    if (foreign.isEmpty() || text.isEmpty())
        return QString();
    if (text.contains(locale.decimalPoint()) || text.count(foreign) != 1)
        return QString();
    QString result = text;
    result.replace(foreign, locale.decimalPoint());
    return result;
}

bool isGroupedInteger(const QString& text, const QLocale& locale)
{
    const QString foreign = LocaleNumbersDetail::foreignSign(locale);
    if (foreign.isEmpty() || foreign != locale.groupSeparator())
        return false;
    const qsizetype at = text.indexOf(foreign);
    if (at <= 0)
        return false;
    const QStringView before = QStringView(text).left(at);
    const QStringView after = QStringView(text).mid(at + foreign.size());
    if (after.size() != 3 || before.startsWith(QLatin1Char('0')))
        return false;
    return LocaleNumbersDetail::allDecimalDigits(before) && LocaleNumbersDetail::allDecimalDigits(after);
}

double toDoubleLocaleAware(const QString& text, bool* ok)
{
    return toDoubleLocaleAware(text, systemLocaleNoGroupSeparator(), ok);
}

double toDoubleLocaleAware(const QString& text, const QLocale& locale, bool* ok)
{
    const QString alternative = normalizeDecimalPoint(text, locale);
    bool parsed = false;
    double value = 0.0;
    if (alternative.isNull() || isGroupedInteger(text, locale)) {
        value = locale.toDouble(text, &parsed);
        if (!parsed && !alternative.isNull())
            value = locale.toDouble(alternative, &parsed);
    } else {
        value = locale.toDouble(alternative, &parsed);
    }
    if (ok)
        *ok = parsed;
    return parsed ? value : 0.0;
}
