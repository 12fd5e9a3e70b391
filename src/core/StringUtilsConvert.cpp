// Number texts and the helpers on Qt types of StringUtils.h.
#include "core/StringUtils.h"

#include <QJsonValue>
#include <QVersionNumber>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace StringUtilsConvert {

// Fixed-point text as printf's "%.*f" would write it in the C locale.
std::string fixedText(double value, int decimals)
{
    if (decimals < 0)
        decimals = 6; // printf treats a negative precision as absent
    // A double's exact decimal expansion ends within 1074 fractional digits; the rest are zeros.
    constexpr int exactDigits = 1074;
    const int computed = std::min(decimals, exactDigits);
    std::string text(static_cast<size_t>(computed) + 330, '\0'); // 309 integer digits, sign, point
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value,
                                      std::chars_format::fixed, computed);
    text.resize(static_cast<size_t>(result.ptr - text.data()));
    if (decimals > computed && std::isfinite(value))
        text.append(static_cast<size_t>(decimals - computed), '0');
    return text;
}

// Removes trailing zeros but keeps the first digit after the decimal point.
std::string trimTrailingZeros(std::string text)
{
    const size_t point = text.find('.');
    if (point == std::string::npos)
        return text; // "inf", "nan"
    size_t end = text.size();
    while (end > point + 2 && text[end - 1] == '0')
        --end;
    text.resize(end);
    return text;
}

} // namespace StringUtilsConvert

// --- Conversion to text ---

std::string safeStdString(const char* text)
{
    return text != nullptr ? std::string(text) : std::string();
}

std::string boolToStdString(bool value)
{
    return value ? "true" : "false";
}

std::string intToStdString(int value)
{
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

std::string toHex8StdString(std::uint64_t value)
{
    char buffer[20];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, 16);
    std::string digits(buffer, result.ptr);
    if (digits.size() < 8)
        digits.insert(0, 8 - digits.size(), '0');
    return digits;
}

std::string doubleToStdString(double value, int decimals)
{
    return StringUtilsConvert::fixedText(value, decimals);
}

std::string doubleToPaddedStdString(int decimals, int width, double value)
{
    std::string text = StringUtilsConvert::fixedText(value, decimals);
    const bool leftAligned = width < 0;
    const long long fieldWidth = std::llabs(static_cast<long long>(width));
    if (static_cast<long long>(text.size()) >= fieldWidth)
        return text;
    const size_t fill = static_cast<size_t>(fieldWidth) - text.size();
    if (leftAligned)
        text.append(fill, ' ');
    else
        text.insert(0, fill, ' ');
    return text;
}

std::string doubleToTrimmedStdString(double value)
{
    return StringUtilsConvert::trimTrailingZeros(StringUtilsConvert::fixedText(value, 18));
}

std::string floatToTrimmedStdString(float value)
{
    return StringUtilsConvert::trimTrailingZeros(
        StringUtilsConvert::fixedText(static_cast<double>(value), 6));
}

std::string byteSizeText(std::uint64_t bytes)
{
    const double count = static_cast<double>(bytes);
    const double gigabytes = count / 1048576.0 / 1024.0;
    if (gigabytes > 1.0)
        return StringUtilsConvert::fixedText(gigabytes, 1) + " GB";
    return StringUtilsConvert::fixedText(count / 1048576.0, 1) + " MB";
}

// --- Qt types ---

QString jsonStringValue(const QJsonObject& object, const QString& key, const QString& defaultValue)
{
    const auto it = object.constFind(key);
    if (it == object.constEnd())
        return defaultValue;
    return it->isString() ? it->toString() : QString();
}

QString variantMapStringValue(const QMap<QString, QVariant>& map, const QString& key,
                              const QString& defaultValue)
{
    const auto it = map.constFind(key);
    return it == map.constEnd() ? defaultValue : it->toString();
}

bool isVersionAtLeast(const QString& first, const QString& second)
{
    return QVersionNumber::compare(QVersionNumber::fromString(second),
                                   QVersionNumber::fromString(first))
        >= 0;
}

const QString& degreeSign()
{
    static const QString sign = QString::fromUtf8("\xC2\xB0");
    return sign;
}
