#include "core/FrameNumberFormatter.h"

#include "core/LocaleNumbers.h"

#include <QByteArray>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace FrameTimeText {

// The seconds field: fixed-point text with `decimals` decimals, right-aligned in decimals + 3
// characters with `fill`.
QString secondsField(const QLocale& locale, double value, int decimals, QChar fill)
{
    return locale.toString(value, 'f', decimals).rightJustified(decimals + 3, fill);
}

QString twoDigits(qint64 value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString wholeNumber(double value)
{
    return QString::number(value, 'f', 0);
}

// A non-negative finite time split into whole minutes and the seconds part, with the seconds part
// carried into the next minute when its text at `decimals` decimals would read 60.
struct MinutesAndSeconds
{
    double wholeMinutes;
    double secondsPart;
};

MinutesAndSeconds splitMinutes(double magnitude, int decimals)
{
    double wholeMinutes = std::floor(magnitude / 60.0);
    double secondsPart = magnitude - wholeMinutes * 60.0;
    // Floating division can land one minute off near exact multiples of 60.
    if (secondsPart < 0.0) {
        secondsPart += 60.0;
        wholeMinutes -= 1.0;
    } else if (secondsPart >= 60.0) {
        secondsPart -= 60.0;
        wholeMinutes += 1.0;
    }
    // Decide the carry on the rounded text itself: every locale rounds with the same algorithm,
    // so the C locale's digits are the digits that will be shown. 59.96 at one decimal would
    // otherwise read 0:60.0; 59.92 must stay 0:59.9.
    const double shown = QLocale::c().toString(secondsPart, 'f', decimals).toDouble();
    if (shown >= 60.0) {
        secondsPart = 0.0;
        wholeMinutes += 1.0;
    }
    return {wholeMinutes, secondsPart};
}

QString sign(bool negative)
{
    return negative ? QStringLiteral("-") : QString();
}

// A decimal time with minutes and, when `withHours`, hours before the seconds field: colon style
// "-1:02:03.4" / "-2:03.4" (suffix: the largest unit's letter), else "-1h02m03.4" / "-2m03.4"
// (suffix "s"). Non-finite values are shown as the locale writes them.
QString minutesOrHours(bool withHours, int decimals, bool unitSuffix, bool colonStyle,
                       const QLocale& locale, double seconds)
{
    if (!std::isfinite(seconds))
        return locale.toString(seconds, 'f', decimals);
    const MinutesAndSeconds parts = splitMinutes(std::fabs(seconds), decimals);
    QString text = sign(seconds < 0.0);
    if (withHours) {
        const double wholeHours = std::floor(parts.wholeMinutes / 60.0);
        const auto minutesField = static_cast<qint64>(parts.wholeMinutes - wholeHours * 60.0);
        text += wholeNumber(wholeHours) + (colonStyle ? QLatin1Char(':') : QLatin1Char('h'))
            + twoDigits(minutesField);
    } else {
        text += wholeNumber(parts.wholeMinutes);
    }
    text += colonStyle ? QLatin1Char(':') : QLatin1Char('m');
    text += secondsField(locale, parts.secondsPart, decimals, QLatin1Char('0'));
    if (unitSuffix)
        text += colonStyle ? (withHours ? QLatin1Char('h') : QLatin1Char('m')) : QLatin1Char('s');
    return text;
}

// Whole seconds, halves away from zero, kept inside the int range (NaN counts as 0).
int roundToWholeSeconds(double seconds)
{
    if (std::isnan(seconds))
        return 0;
    const double rounded = std::round(seconds);
    if (rounded >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (rounded <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(rounded);
}

} // namespace FrameTimeText

class FrameNumberFormatter::SecondsType final : public FrameNumberFormatter::Type
{
public:
    QString formatDecimal(int decimals, bool unitSuffix, bool, const QLocale& locale,
                          double seconds) const override
    {
        QString text =
            FrameTimeText::secondsField(locale, seconds, decimals, QLatin1Char(' '));
        if (unitSuffix)
            text += QLatin1Char('s');
        return text;
    }

    QString formatInteger(int seconds, bool) const override
    {
        return QString::number(seconds);
    }
};

class FrameNumberFormatter::MinutesType final : public FrameNumberFormatter::Type
{
public:
    QString formatDecimal(int decimals, bool unitSuffix, bool colonStyle, const QLocale& locale,
                          double seconds) const override
    {
        return FrameTimeText::minutesOrHours(false, decimals, unitSuffix, colonStyle, locale, seconds);
    }

    QString formatInteger(int seconds, bool unitSuffix) const override
    {
        using namespace FrameTimeText;
        const qint64 magnitude = std::abs(static_cast<qint64>(seconds));
        return QStringLiteral("%1%2:%3%4")
            .arg(sign(seconds < 0), QString::number(magnitude / 60), twoDigits(magnitude % 60),
                 unitSuffix ? QStringLiteral("m") : QString());
    }
};

class FrameNumberFormatter::HoursType final : public FrameNumberFormatter::Type
{
public:
    QString formatDecimal(int decimals, bool unitSuffix, bool colonStyle, const QLocale& locale,
                          double seconds) const override
    {
        return FrameTimeText::minutesOrHours(true, decimals, unitSuffix, colonStyle, locale, seconds);
    }

    QString formatInteger(int seconds, bool) const override
    {
        using namespace FrameTimeText;
        const qint64 magnitude = std::abs(static_cast<qint64>(seconds));
        return QStringLiteral("%1%2:%3:%4")
            .arg(sign(seconds < 0), QString::number(magnitude / 3600),
                 twoDigits(magnitude % 3600 / 60), twoDigits(magnitude % 60));
    }
};

FrameNumberFormatter::FrameNumberFormatter(bool allowSeconds, bool colonStyle,
                                           double maximumSeconds)
    : m_colonStyle(colonStyle)
{
    static const SecondsType secondsType;
    static const MinutesType minutesType;
    static const HoursType hoursType;
    m_seconds = &secondsType;
    m_minutes = &minutesType;
    m_hours = &hoursType;
    m_current = m_seconds;
    if (maximumSeconds == 0.0)
        setUnit(allowSeconds ? UnitSeconds : UnitMinutes);
    else
        pickUnit(allowSeconds, maximumSeconds);
}

void FrameNumberFormatter::setMaximum(bool allowSeconds, double maximumSeconds)
{
    pickUnit(allowSeconds, maximumSeconds);
}

void FrameNumberFormatter::pickUnit(bool allowSeconds, double maximumSeconds)
{
    if (maximumSeconds < 60.0 && allowSeconds)
        setUnit(UnitSeconds);
    else if (std::trunc(maximumSeconds / 60.0) < 60.0)
        setUnit(UnitMinutes);
    else
        setUnit(UnitHours); // also for NaN and infinity
}

void FrameNumberFormatter::setUnit(int unit)
{
    m_unit = std::clamp(unit, static_cast<int>(UnitSeconds), static_cast<int>(UnitHours));
    m_current = m_unit == UnitSeconds ? m_seconds : m_unit == UnitMinutes ? m_minutes : m_hours;
}

void FrameNumberFormatter::setLocale(const QLocale& newLocale)
{
    m_locale = newLocale;
    m_hasLocale = true;
}

QLocale FrameNumberFormatter::locale() const
{
    return m_hasLocale ? m_locale : systemLocaleNoGroupSeparator();
}

QString FrameNumberFormatter::format(int decimals, bool unitSuffix, double seconds) const
{
    if (decimals == 0)
        return m_current->formatInteger(FrameTimeText::roundToWholeSeconds(seconds),
                                        unitSuffix);
    return m_current->formatDecimal(decimals, unitSuffix, m_colonStyle, locale(), seconds);
}

void FrameNumberFormatter::formatToBuffer(char* buffer, int size, int decimals, bool unitSuffix,
                                          double seconds) const
{
    if (buffer == nullptr || size <= 0)
        return;
    const QByteArray text = format(decimals, unitSuffix, seconds).toUtf8();
    const auto length = std::min(static_cast<qsizetype>(size - 1), text.size());
    std::memcpy(buffer, text.constData(), static_cast<size_t>(length));
    buffer[length] = '\0';
}

std::string FrameNumberFormatter::formatStd(int decimals, bool unitSuffix, double seconds) const
{
    return format(decimals, unitSuffix, seconds).toStdString();
}

QString formatDuration(double seconds)
{
    if (!(seconds > 0.0)) // also NaN
        return QString();
    if (seconds < 60.0)
        return QStringLiteral("%1s").arg(systemLocaleNoGroupSeparator().toString(seconds, 'f', 1));
    // Beyond about 2.9e11 years the count no longer fits; such inputs are clamped.
    const double rounded = std::min(std::round(seconds), 9.0e18);
    const auto n = static_cast<qint64>(rounded);
    if (n < 3600)
        return QStringLiteral("%1m %2s")
            .arg(QString::number(n / 60), FrameTimeText::twoDigits(n % 60));
    return QStringLiteral("%1h %2m %3s")
        .arg(QString::number(n / 3600), FrameTimeText::twoDigits(n % 3600 / 60),
             FrameTimeText::twoDigits(n % 60));
}
