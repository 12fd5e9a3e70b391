#include "views/scales/ScaleLabelText.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

void formatScaleNumber(char* buffer, int size, double value, int decimals)
{
    if (buffer == nullptr || size <= 0)
        return;
    // Wide enough for any double in fixed notation at the decimals kept below.
    std::array<char, 512> text{};
    const int kept = std::clamp(decimals, 0, 100);
    const double shown = kept == 0 ? std::round(value) : value;
    auto result = std::to_chars(text.data(), text.data() + text.size(), shown, std::chars_format::fixed, kept);
    size_t length = result.ec == std::errc() ? static_cast<size_t>(result.ptr - text.data()) : 0;
    // A tick that lands a rounding error below zero reads "0.0", not "-0.0".
    const auto zeroDigit = [](char c) { return c == '0' || c == '.'; };
    if (length > 1 && text[0] == '-' && std::all_of(text.data() + 1, text.data() + length, zeroDigit)) {
        std::memmove(text.data(), text.data() + 1, length - 1);
        --length;
    }
    length = std::min(length, static_cast<size_t>(size - 1));
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

double widestLabelSample(double start, double end)
{
    const double sample = std::round(start < 0.0 ? start : end);
    if (!std::isfinite(sample))
        return sample;
    // fmod keeps the sign of the sample, as the remainder of an integer division does.
    if (std::fmod(sample, 10.0) == 1.0)
        return sample;
    return sample + 1.0;
}

QString replaceDigitsByZero(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (char32_t c : text.toUcs4()) {
        const bool digit = (c >= U'0' && c <= U'9') || (c >= 0x80 && QChar::category(c) == QChar::Number_DecimalDigit);
        if (digit)
            out += QLatin1Char('0');
        else
            out += QString::fromUcs4(&c, 1);
    }
    return out;
}
