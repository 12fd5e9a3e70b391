#include "Engine/media/FFmpegProbeText.h"

#include <QJsonValue>

#include <climits>
#include <cmath>

namespace FFmpegProbeText {

std::optional<int> numberMember(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (number != std::floor(number) || number < INT_MIN || number > INT_MAX)
        return std::nullopt;
    return static_cast<int>(number);
}

int jsonIntField(const QJsonValue& value)
{
    if (value.isString()) {
        bool ok = false;
        const int number = value.toString().toInt(&ok, 10);
        return ok ? number : 0;
    }
    return numberMember(value).value_or(0);
}

QString stringMember(const QJsonValue& value)
{
    return value.isString() ? value.toString() : QString();
}

double parseNumber(const QString& text)
{
    bool ok = false;
    const double number = text.toDouble(&ok); // QString::toDouble always reads the C locale
    return ok ? number : 0.0;
}

QString sizeText(double bytes)
{
    static const char* const units[] = {"Bytes", "kB", "MB", "GB"};
    int divisions = 0;
    while (bytes > 1023 && divisions < 3) {
        bytes /= 1024;
        ++divisions;
    }
    return QString::number(bytes, 'f', divisions == 0 ? 0 : 1) + QLatin1Char(' ') + QLatin1String(units[divisions]);
}

QString bitRateText(double bitsPerSecond)
{
    if (bitsPerSecond >= 1000000)
        return QString::number(bitsPerSecond / 1000000, 'f', 1) + QStringLiteral(" Mbit/s");
    return QString::number(bitsPerSecond / 1000, 'f', 0) + QStringLiteral(" kbit/s");
}

} // namespace FFmpegProbeText
