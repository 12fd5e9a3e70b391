#include "platform/xml/XmlValues.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace XmlValues {


template <typename T>
std::string integerText(T value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Fixed notation with `decimals` digits after the point, then trailing zeros after the point
// removed while at least one digit remains there. Never consults the locale. A non-finite value
// has no written form: the empty text, which a reader takes as "keep the current value".
std::string fixedTrimmed(double value, int decimals)
{
    if (!std::isfinite(value))
        return std::string();
    // Up to 309 integer digits, a sign, the point and the decimals.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text(buffer, result.ptr);
    const std::size_t point = text.find('.');
    if (point != std::string::npos) {
        std::size_t end = text.size();
        while (end > point + 2 && text[end - 1] == '0')
            --end;
        text.resize(end);
    }
    return text;
}

std::string formatDouble(double value)
{
    return fixedTrimmed(value, 15);
}

std::string formatFloat(float value)
{
    return fixedTrimmed(double(value), 6);
}

// Integer conversions go through the C library's strto* functions: in glibc they depend on the
// locale only for grouping, which is never requested, so they are safe without the "C" locale.
// The text is copied because attribute values are not guaranteed to be zero-terminated views.
int parseInt(std::string_view text)
{
    const std::string copy(text);
    const long long value = std::strtoll(copy.c_str(), nullptr, 10);
    return int(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

double parseDouble(std::string_view text)
{
    // As strtod: blanks skipped, optional sign, the longest decimal number, 0 when there is none.
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        return 0.0; // a second sign: no number
    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    double value = 0.0;
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec == std::errc::invalid_argument)
        return 0.0;
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone; strtod gives infinity on overflow and 0 on underflow.
        const std::string_view number(first, std::size_t(result.ptr - first));
        const std::size_t exponent = number.find_first_of("eE");
        const bool underflow = exponent != std::string_view::npos && exponent + 1 < number.size() &&
                               number[exponent + 1] == '-';
        value = underflow ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return negative ? -value : value;
}

bool isNonFiniteNumber(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
        text.remove_prefix(1);
    if (text.empty())
        return false;
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (result.ptr != text.data() + text.size())
        return false; // not a number as a whole
    if (result.ec == std::errc::result_out_of_range)
        return std::isinf(parseDouble(text));
    return result.ec == std::errc() && !std::isfinite(value);
}

} // namespace XmlValues

namespace XmlValuesImpl {

// Shared reader rule: absent -> false; present but empty -> true, target unchanged.
template <typename T, typename Convert>
bool readNumber(T& target, const XmlAttribute& attribute, Convert convert)
{
    if (attribute.isNull())
        return false;
    if (!attribute.isEmpty())
        target = convert(attribute.value());
    return true;
}

// The same for doubles and floats, whose texts can also name values no setting may hold ("inf",
// "nan", "1e400", a float beyond its range): those are refused as a value out of range is, the
// target keeps its value (and true is answered, as for an empty value). Left in, they would reach
// the analysis as infinities and be written back to the file at every exit.
template <typename T>
bool readFiniteNumber(T& target, const XmlAttribute& attribute)
{
    if (attribute.isNull())
        return false;
    if (attribute.isEmpty())
        return true;
    const double value = XmlValues::parseDouble(attribute.value());
    if (std::isfinite(value) && std::fabs(value) <= double(std::numeric_limits<T>::max()))
        target = T(value);
    return true;
}

} // namespace XmlValuesImpl

// ---- writers on an attribute ----
void setXmlInt(XmlAttribute attribute, int value)
{
    attribute.setValue(XmlValues::integerText(value));
}

void setXmlUnsigned(XmlAttribute attribute, unsigned int value)
{
    attribute.setValue(XmlValues::integerText(value));
}

void setXmlInt64(XmlAttribute attribute, long long value)
{
    attribute.setValue(XmlValues::integerText(value));
}

void setXmlUInt64(XmlAttribute attribute, unsigned long long value)
{
    attribute.setValue(XmlValues::integerText(value));
}

void setXmlLong(XmlAttribute attribute, long value)
{
    attribute.setValue(XmlValues::integerText(value));
}

void setXmlULong(XmlAttribute attribute, unsigned long value)
{
    attribute.setValue(XmlValues::integerText(value));
}

void setXmlBool(XmlAttribute attribute, bool value)
{
    attribute.setValue(value ? "true" : "false");
}

void setXmlDouble(XmlAttribute attribute, double value)
{
    if (std::isfinite(value))
        attribute.setValue(XmlValues::formatDouble(value));
}

void setXmlFloat(XmlAttribute attribute, float value)
{
    if (std::isfinite(value))
        attribute.setValue(XmlValues::formatFloat(value));
}

// ---- writers on an element ----
void setXmlInt(XmlElement element, std::string_view name, int value)
{
    setXmlInt(element.getOrCreateAttribute(name), value);
}

void setXmlUnsigned(XmlElement element, std::string_view name, unsigned int value)
{
    setXmlUnsigned(element.getOrCreateAttribute(name), value);
}

void setXmlInt64(XmlElement element, std::string_view name, long long value)
{
    setXmlInt64(element.getOrCreateAttribute(name), value);
}

void setXmlUInt64(XmlElement element, std::string_view name, unsigned long long value)
{
    setXmlUInt64(element.getOrCreateAttribute(name), value);
}

void setXmlLong(XmlElement element, std::string_view name, long value)
{
    setXmlLong(element.getOrCreateAttribute(name), value);
}

void setXmlULong(XmlElement element, std::string_view name, unsigned long value)
{
    setXmlULong(element.getOrCreateAttribute(name), value);
}

void setXmlBool(XmlElement element, std::string_view name, bool value)
{
    setXmlBool(element.getOrCreateAttribute(name), value);
}

void setXmlDouble(XmlElement element, std::string_view name, double value)
{
    if (std::isfinite(value))
        setXmlDouble(element.getOrCreateAttribute(name), value);
}

void setXmlFloat(XmlElement element, std::string_view name, float value)
{
    if (std::isfinite(value))
        setXmlFloat(element.getOrCreateAttribute(name), value);
}

void setXmlString(XmlElement element, std::string_view name, std::string_view value)
{
    element.getOrCreateAttribute(name).setValue(value);
}

void setXmlTrueIfSet(XmlElement element, std::string_view name, bool flag)
{
    if (flag)
        setXmlBool(element, name, true);
}

void setXmlStringIfNotEmpty(XmlElement element, std::string_view name, std::string_view text)
{
    if (!text.empty())
        setXmlString(element, name, text);
}

void setXmlSize(XmlElement element, long cx, long cy)
{
    setXmlLong(element, "cx", cx);
    setXmlLong(element, "cy", cy);
}

// ---- readers on an attribute ----
bool getXmlInt(int& target, const XmlAttribute& attribute)
{
    return XmlValuesImpl::readNumber(target, attribute, [](const std::string& t) { return XmlValues::parseInt(t); });
}

bool getXmlUnsigned(unsigned int& target, const XmlAttribute& attribute)
{
    return XmlValuesImpl::readNumber(target, attribute, [](const std::string& t) {
        return static_cast<unsigned int>(std::strtoul(t.c_str(), nullptr, 10));
    });
}

bool getXmlInt64(long long& target, const XmlAttribute& attribute)
{
    return XmlValuesImpl::readNumber(target, attribute,
                                     [](const std::string& t) { return std::strtoll(t.c_str(), nullptr, 10); });
}

bool getXmlUInt64(unsigned long long& target, const XmlAttribute& attribute)
{
    return XmlValuesImpl::readNumber(target, attribute,
                                     [](const std::string& t) { return std::strtoull(t.c_str(), nullptr, 10); });
}

bool getXmlLong(long& target, const XmlAttribute& attribute)
{
    return XmlValuesImpl::readNumber(target, attribute,
                                     [](const std::string& t) { return std::strtol(t.c_str(), nullptr, 10); });
}

bool getXmlBool(bool& target, const XmlAttribute& attribute)
{
    return XmlValuesImpl::readNumber(target, attribute, [](const std::string& t) { return t == "true"; });
}

bool getXmlDouble(double& target, const XmlAttribute& attribute)
{
    return XmlValuesImpl::readFiniteNumber(target, attribute);
}

bool getXmlFloat(float& target, const XmlAttribute& attribute)
{
    return XmlValuesImpl::readFiniteNumber(target, attribute);
}

bool getXmlNonEmptyString(std::string& target, const XmlAttribute& attribute)
{
    if (attribute.isEmpty())
        return false;
    target = attribute.value();
    return true;
}

bool getXmlQString(QString& target, const XmlAttribute& attribute)
{
    if (attribute.isEmpty())
        return false;
    target = QString::fromStdString(attribute.value());
    return true;
}

// ---- readers on an element ----
bool getXmlInt(int& target, const XmlElement& element, std::string_view name)
{
    return getXmlInt(target, element.findAttribute(name));
}

bool getXmlUnsigned(unsigned int& target, const XmlElement& element, std::string_view name)
{
    return getXmlUnsigned(target, element.findAttribute(name));
}

bool getXmlInt64(long long& target, const XmlElement& element, std::string_view name)
{
    return getXmlInt64(target, element.findAttribute(name));
}

bool getXmlUInt64(unsigned long long& target, const XmlElement& element, std::string_view name)
{
    return getXmlUInt64(target, element.findAttribute(name));
}

bool getXmlLong(long& target, const XmlElement& element, std::string_view name)
{
    return getXmlLong(target, element.findAttribute(name));
}

bool getXmlBool(bool& target, const XmlElement& element, std::string_view name)
{
    return getXmlBool(target, element.findAttribute(name));
}

bool getXmlDouble(double& target, const XmlElement& element, std::string_view name)
{
    return getXmlDouble(target, element.findAttribute(name));
}

bool getXmlFloat(float& target, const XmlElement& element, std::string_view name)
{
    return getXmlFloat(target, element.findAttribute(name));
}

bool getXmlNonEmptyString(std::string& target, const XmlElement& element, std::string_view name)
{
    return getXmlNonEmptyString(target, element.findAttribute(name));
}

bool getXmlQString(QString& target, const XmlElement& element, std::string_view name)
{
    return getXmlQString(target, element.findAttribute(name));
}

void getXmlSize(const XmlElement& element, long& cx, long& cy)
{
    getXmlLong(cx, element, "cx");
    getXmlLong(cy, element, "cy");
}
