// Filling lookup tables from a colour map, and the colour at a position.
#include "Engine/settings/ColorGradientModel.h"

#include "Engine/settings/ColorGradientRounding.h"
#include "core/ColorUtils.h"

#include <QColor>

#include <algorithm>
#include <cmath>

namespace ColorGradientModelFill {

constexpr std::uint32_t opaque = 0xFF000000u;

} // namespace ColorGradientModelFill

std::uint32_t ColorGradientModel::colorAt(double x) const
{
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const ColorGradientSegment& segment = segments[i];
        if (!(segment.start <= x))
            continue;
        const bool last = i + 1 == segments.size();
        if (!last && !(segments[i + 1].start >= x))
            continue;
        double t = segment.parameterAt(x);
        // Beyond the last stop the map keeps the last stop's colour instead of extrapolating
        // (which would overshoot and wrap the channel bytes).
        if (last && t > 1.0)
            t = 1.0;
        return segment.colorAtParameter(t, interpolation);
    }
    return 0;
}

void ColorGradientModel::fillColorTable(ColorGradientTable& table, std::uint32_t background, float ramp)
{
    using namespace ColorGradientRounding;
    if (useGenerator) {
        fillFromGenerator(table, background);
    } else {
        segments.clear();
        sortStops();
        fillFromStops(table, background);
    }
    if (gamma != 1.0)
        table.applyGamma(gamma);

    std::vector<std::uint32_t>& colors = table.colors();
    const float size = static_cast<float>(colors.size());
    // The ramp is a fraction of the table; keep it inside the table whatever the caller passes.
    const int n = std::clamp(toInt(roundedAway(ramp * size)), 0, static_cast<int>(colors.size()));
    for (int i = 0; i < n; ++i) {
        const float fraction = static_cast<float>(i) / static_cast<float>(n);
        const std::uint32_t alpha = lowByte(roundedAway(fraction * 255.0f));
        colors[static_cast<std::size_t>(i)] = (colors[static_cast<std::size_t>(i)] & 0x00FFFFFFu) | (alpha << 24);
    }
}

void ColorGradientModel::fillFromStops(ColorGradientTable& table, std::uint32_t background)
{
    segments.clear();
    if (stops.size() >= 2) {
        segments.reserve(stops.size() - 1);
        for (auto from = stops.begin(), to = std::next(from); to != stops.end(); ++from, ++to)
            segments.emplace_back(*from, *to);
    }

    const int numEntries = table.numTableEntries();
    const int numFadeout = table.numFadeoutEntries();
    std::vector<std::uint32_t>& colors = table.colors();
    colors.resize(static_cast<std::size_t>(numEntries), 0u);

    // Position 1 itself is never sampled: entry numFadeout + i shows position i / n.
    const int n = numEntries - numFadeout;
    for (int i = 0; i < n; ++i)
        colors[static_cast<std::size_t>(numFadeout + i)] =
            colorAt(static_cast<double>(i) / static_cast<double>(n)) | ColorGradientModelFill::opaque;

    if (numFadeout <= 0)
        return;
    if (interpolation == 0) {
        // Without stops the gradient is opaque black, so the fade runs to black.
        const ColorGradientStop first = stops.empty() ? ColorGradientStop() : stops.front();
        fillFadeoutBlend(table, background, first.r, first.g, first.b);
    } else {
        for (int i = 0; i < numFadeout; ++i)
            colors[static_cast<std::size_t>(i)] = (background & 0x00FFFFFFu) | ColorGradientModelFill::opaque;
    }
}

void ColorGradientModel::fillFromGenerator(ColorGradientTable& table, std::uint32_t background)
{
    using namespace ColorGradientRounding;
    const int numEntries = table.numTableEntries();
    const int numFadeout = table.numFadeoutEntries();
    std::vector<std::uint32_t>& colors = table.colors();
    colors.resize(static_cast<std::size_t>(numEntries), 0u);

    const int n = numEntries - numFadeout;
    if (generator == 0 && n > 0) {
        const double end = offset + range;
        const double step = n > 1 ? range / static_cast<double>(n - 1) : 0.0;
        const double centre = (offset + end) / 2.0;
        const double middle = static_cast<double>(n - 1) / 2.0;
        for (int i = 0; i < n; ++i) {
            double v = (static_cast<double>(i) - middle) * step + centre;
            if (v < 0.0)
                v += 1.0;
            const QColor hue = sinebowColor(v - std::trunc(v));
            colors[static_cast<std::size_t>(numFadeout + i)] =
                pack(static_cast<std::uint32_t>(hue.red()), static_cast<std::uint32_t>(hue.green()),
                     static_cast<std::uint32_t>(hue.blue()));
        }
    }

    if (numFadeout <= 0)
        return;
    // With no generated entry (the whole table fades) the fade runs to black.
    const std::uint32_t first = numFadeout < numEntries ? colors[static_cast<std::size_t>(numFadeout)] : 0u;
    fillFadeoutBlend(table, background, static_cast<float>(redOf(first)) / 255.0f,
                     static_cast<float>(greenOf(first)) / 255.0f, static_cast<float>(blueOf(first)) / 255.0f);
}

void ColorGradientModel::fillFadeoutBlend(ColorGradientTable& table, std::uint32_t background, float red, float green,
                                          float blue)
{
    using namespace ColorGradientRounding;
    const int numFadeout = table.numFadeoutEntries();
    std::vector<std::uint32_t>& colors = table.colors();
    const float backgroundRed = static_cast<float>(redOf(background)) / 255.0f;
    const float backgroundGreen = static_cast<float>(greenOf(background)) / 255.0f;
    const float backgroundBlue = static_cast<float>(blueOf(background)) / 255.0f;
    for (int i = 0; i < numFadeout && i < static_cast<int>(colors.size()); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(numFadeout);
        const auto channel = [t](float from, float to) {
            return lowByte(rounded(static_cast<double>((from + (to - from) * t) * 255.0f)));
        };
        colors[static_cast<std::size_t>(i)] = pack(channel(backgroundRed, red), channel(backgroundGreen, green),
                                                   channel(backgroundBlue, blue), lowByte(roundedAway(t * 255.0f)));
    }
}
