#include "Engine/settings/ColorTable.h"

#include "platform/xml/XmlValues.h"

#include <QtGlobal>

#include <string_view>
#include <unordered_map>

namespace ColorTableInstanceXml {

using Entries = std::unordered_map<std::string_view, int>;

// XML name -> index over all entries, headings included (a heading's name is accepted on reading).
const Entries& lookup()
{
    static const Entries names = [] {
        Entries result;
        for (int i = 0; i < ColorTable::numEntries; ++i)
            result.emplace(ColorTableEntries::entry(i).xmlName, i);
        return result;
    }();
    return names;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Reads byteCount bytes of two hex digits each. Reading stops at the first character that is no
// hex digit: a byte whose second character is bad keeps the value of its first digit, and that
// byte's successors stay 0. Signs and blanks count as bad characters, so a text like "-1FFFF"
// can never spill into the other bytes.
void parseHexBytes(std::string_view text, unsigned* bytes, int byteCount)
{
    for (int b = 0; b < byteCount; ++b)
        bytes[b] = 0;
    for (int b = 0; b < byteCount; ++b) {
        const int high = hexDigit(text[std::size_t(2 * b)]);
        if (high < 0)
            return;
        const int low = hexDigit(text[std::size_t(2 * b + 1)]);
        if (low < 0) {
            bytes[b] = unsigned(high);
            return;
        }
        bytes[b] = unsigned(high * 16 + low);
    }
}

std::string formatHex(std::uint32_t color, bool withAlpha)
{
    static const char digits[] = "0123456789ABCDEF";
    const int byteCount = withAlpha ? 4 : 3;
    std::string text;
    text.reserve(8);
    for (int b = 0; b < byteCount; ++b) {
        const unsigned byte = (color >> (8 * b)) & 0xFFu;
        text.push_back(digits[byte >> 4]);
        text.push_back(digits[byte & 0xFu]);
    }
    return text;
}

} // namespace ColorTableInstanceXml

std::size_t ColorTable::ColorTableInstance::slot(int index)
{
    Q_ASSERT(index >= 0 && index < numEntries);
    return std::size_t(index);
}

ColorTable::ColorTableInstance::ColorTableInstance(bool isOverride, bool copyDefaults)
    : m_isOverride(isOverride)
{
    m_widths.fill(1.0f);
    for (int i = 0; i < numEntries; ++i)
        m_flags[slot(i)] = ColorTableEntries::entry(i).flags;

    if (isOverride) {
        m_colors.fill(notSet);
    } else if (copyDefaults) {
        const ColorTableInstance& standard = defaultInstance();
        m_colors = standard.m_colors;
        m_flags = standard.m_flags;
        m_widths = standard.m_widths;
    } else {
        for (int i = 0; i < numEntries; ++i) {
            m_colors[slot(i)] = ColorTableEntries::entry(i).color;
            m_widths[slot(i)] = ColorTableEntries::entry(i).width;
        }
    }
}

std::uint32_t ColorTable::ColorTableInstance::getArgb(int index) const
{
    const std::uint32_t color = m_colors[slot(index)];
    if (m_flags[slot(index)] & ColorTableEntries::Alpha)
        return color;
    return (color & 0x00FFFFFFu) | 0xFF000000u;
}

QColor ColorTable::ColorTableInstance::getColor(int index) const
{
    return toQColorWithAlpha(getArgb(index));
}

ColorTable::RgbaF ColorTable::ColorTableInstance::getColorF(int index) const
{
    return toRgbaF(getArgb(index));
}

void ColorTable::ColorTableInstance::setQColor(int index, const QColor& color)
{
    const QColor rgb = color.toRgb();
    setRgba(index, rgb.red(), rgb.green(), rgb.blue(), rgb.alpha());
}

void ColorTable::ColorTableInstance::setRgba(int index, int red, int green, int blue, int alpha)
{
    std::uint32_t packed = (std::uint32_t(red) & 0xFFu) | (std::uint32_t(green) & 0xFFu) << 8
                           | (std::uint32_t(blue) & 0xFFu) << 16;
    if (m_flags[slot(index)] & ColorTableEntries::Alpha)
        packed |= (std::uint32_t(alpha) & 0xFFu) << 24;
    m_colors[slot(index)] = packed;
}

void ColorTable::ColorTableInstance::applyColorOverrides(const ColorTableInstance& base,
                                                         const ColorTableInstance& overrides)
{
    ColorTableInstance& current = currentInstance();
    // Copy element-wise rather than by assignment: the current table keeps its own form, and base
    // may be the current table itself.
    current.m_colors = base.m_colors;
    current.m_flags = base.m_flags;
    current.m_widths = base.m_widths;
    current.overlay(overrides);
}

void ColorTable::ColorTableInstance::storeDifferencesFrom(const ColorTableInstance& table)
{
    Q_ASSERT(m_isOverride);
    const ColorTableInstance& standard = defaultInstance();
    for (int i = 0; i < numEntries; ++i) {
        const std::size_t s = slot(i);
        const bool colorDiffers = table.m_colors[s] != standard.m_colors[s];
        const bool widthDiffers = (m_flags[s] & ColorTableEntries::Width) && table.m_widths[s] != standard.m_widths[s];
        if (colorDiffers || widthDiffers) {
            m_colors[s] = table.m_colors[s];
            m_widths[s] = table.m_widths[s];
        } else {
            m_colors[s] = notSet;
        }
    }
}

void ColorTable::ColorTableInstance::overlay(const ColorTableInstance& other)
{
    for (std::size_t s = 0; s < m_colors.size(); ++s) {
        if (other.m_colors[s] != notSet)
            m_colors[s] = other.m_colors[s];
    }
}

void ColorTable::ColorTableInstance::readXML(const XmlElement& element)
{
    const ColorTableInstance& standard = defaultInstance();
    if (m_isOverride) {
        m_colors.fill(notSet);
    } else if (this != &standard) {
        m_colors = standard.m_colors;
        m_flags = standard.m_flags;
        m_widths = standard.m_widths;
    }
    if (element.isNull())
        return;

    const auto& names = ColorTableInstanceXml::lookup();
    for (const XmlElement& child : element.childElements("Color")) {
        std::string name;
        if (!getXmlNonEmptyString(name, child, "name"))
            continue;
        const auto found = names.find(name);
        if (found == names.end())
            continue;
        const int index = found->second;
        const std::size_t s = slot(index);
        const bool alphaEntry = (m_flags[s] & ColorTableEntries::Alpha) != 0;

        std::string value;
        if (getXmlNonEmptyString(value, child, "value")) {
            unsigned bytes[4] = {0, 0, 0, 0};
            bool alphaRead = false;
            if (value.size() == 6) {
                ColorTableInstanceXml::parseHexBytes(value, bytes, 3);
            } else if (value.size() == 8) {
                ColorTableInstanceXml::parseHexBytes(value, bytes, 4);
                alphaRead = true;
            }
            std::uint32_t color = bytes[0] | bytes[1] << 8 | bytes[2] << 16;
            if (alphaEntry)
                color |= alphaRead ? bytes[3] << 24 : (standard.m_colors[s] & 0xFF000000u);
            m_colors[s] = color;
        }
        if (m_flags[s] & ColorTableEntries::Width)
            getXmlFloat(m_widths[s], child, "width");
    }
}

void ColorTable::ColorTableInstance::writeXML(XmlElement element)
{
    for (int i = 0; i < numEntries; ++i) {
        const std::size_t s = slot(i);
        if ((m_flags[s] & ColorTableEntries::Heading) || m_colors[s] == notSet)
            continue;
        XmlElement child = element.appendChild("Color");
        setXmlString(child, "name", ColorTableEntries::entry(i).xmlName);
        setXmlString(child, "value",
                     ColorTableInstanceXml::formatHex(m_colors[s], (m_flags[s] & ColorTableEntries::Alpha) != 0));
        if (m_flags[s] & ColorTableEntries::Width)
            setXmlFloat(child, "width", m_widths[s]);
    }
}
