#include "Engine/settings/ColorGradientTable.h"

#include "Engine/settings/ColorGradientRounding.h"
#include "core/Logger.h"

#include <algorithm>
#include <cmath>
#include <string>

ColorGradientTable::ColorGradientTable(int numTableEntries, int numFadeoutEntries)
{
    setNumEntries(numTableEntries, numFadeoutEntries);
}

void ColorGradientTable::setNumEntries(int numTableEntries, int numFadeoutEntries)
{
    if (numTableEntries < 0) {
        logError("ColorGradientTable::setNumEntries: Invalid numTableEntries (" + std::to_string(numTableEntries)
                 + "), setting to 0");
        numTableEntries = 0;
    } else if (numTableEntries > maxEntries) {
        logError("ColorGradientTable::setNumEntries: numTableEntries too large (" + std::to_string(numTableEntries)
                 + "), clamping to " + std::to_string(maxEntries));
        numTableEntries = maxEntries;
    }
    if (numFadeoutEntries < 0) {
        logError("ColorGradientTable::setNumEntries: Invalid numFadeoutEntries (" + std::to_string(numFadeoutEntries)
                 + "), setting to 0");
        numFadeoutEntries = 0;
    } else if (numFadeoutEntries > numTableEntries) {
        logError("ColorGradientTable::setNumEntries: numFadeoutEntries (" + std::to_string(numFadeoutEntries)
                 + ") > numTableEntries (" + std::to_string(numTableEntries) + "), clamping");
        numFadeoutEntries = numTableEntries;
    }
    m_numTableEntries = numTableEntries;
    m_numFadeoutEntries = numFadeoutEntries;
}

void ColorGradientTable::setValueRange(double top, double span)
{
    const double gradientEntries = static_cast<double>(m_numTableEntries - m_numFadeoutEntries);
    m_valueSpan = span;
    m_valueCenter = top - span / 2.0;
    m_indexCenter = static_cast<double>(m_numTableEntries + m_numFadeoutEntries) / 2.0;
    m_indexPerValue = span != 0.0 ? gradientEntries / span : 0.0;
    m_valuePerIndex = gradientEntries != 0.0 ? span / gradientEntries : 0.0;
}

void ColorGradientTable::applyGamma(double gamma)
{
    using namespace ColorGradientRounding;
    const auto channel = [gamma](std::uint32_t byte) -> std::uint32_t {
        const double value = std::round(std::pow(static_cast<double>(byte) / 255.0, gamma) * 255.0);
        // pow of 0 with a negative gamma is infinite; keep every result a byte.
        if (!(value >= 0.0))
            return 0;
        return value >= 255.0 ? 255u : static_cast<std::uint32_t>(value);
    };
    const std::size_t count = std::min(m_colors.size(), static_cast<std::size_t>(m_numTableEntries));
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t c = m_colors[i];
        m_colors[i] = pack(channel(redOf(c)), channel(greenOf(c)), channel(blueOf(c)));
    }
}

int ColorGradientTable::countDistinctColors() const
{
    std::vector<std::uint32_t> sorted = m_colors;
    std::sort(sorted.begin(), sorted.end());
    return static_cast<int>(std::unique(sorted.begin(), sorted.end()) - sorted.begin());
}
