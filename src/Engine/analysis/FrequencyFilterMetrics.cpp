#include "Engine/analysis/FrequencyFilterMetrics.h"

#include "Engine/analysis/FilterControlLayout.h"
#include "Engine/settings/ColorTable.h"
#include "Engine/settings/NoteMath.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int frameLineEntry = 53; // "Frequency Filter Frame Line"
}

FrequencyFilterMetrics::FrequencyFilterMetrics(double ratio_, double frameLineWidth)
    : ratio(ratio_)
    , lineWidth(frameLineWidth)
    , markerLineWidth(1.3 * ratio_)
    , markerInset(1.5 * ratio_)
    , activeLineWidth(1.5 * frameLineWidth)
    , tickHalfLength(5.0 * ratio_)
    , tickOffset(2.0 * ratio_)
    , minSliderLength(10.0 * ratio_)
{
}

const FrequencyFilterMetrics& FrequencyFilterMetrics::defaultMetrics()
{
    static const FrequencyFilterMetrics metrics(ColorTable::displayScaleFactor(),
                                                double(ColorTable::getWidth(frameLineEntry)));
    return metrics;
}

int FrequencyFilterMetrics::defaultHandleSize() const
{
    return NoteMath::roundToInt(15.0 * ratio) | 1;
}

int FrequencyFilterMetrics::layout(FilterControlLayout& out, int length, bool frequencyVertical, int size) const
{
    const double s = size > 0 ? double(size) : double(defaultHandleSize());
    const double L = double(length);
    out.handleSize = int(s);
    out.length = length;
    out.frequencyVertical = frequencyVertical;
    out.margin = 0.25 * s;
    out.farMargin = L - 0.25 * s;
    out.inclusiveButton = {0.5 * s, 1.5 * s};
    out.exclusiveButton = {1.5 * s, 2.5 * s};
    out.moveHandle = {L - 4.118 * s, L - 2.118 * s};
    if (frequencyVertical) {
        out.enableToggle = {L - 4.118 * s, L - 3.118 * s};
        out.soloToggle = {L - 3.118 * s, L - 2.118 * s};
        out.deleteButton = {L - 1.5 * s, L - 0.5 * s};
    } else {
        out.enableToggle = {3.118 * s, 4.118 * s};
        out.soloToggle = {2.118 * s, 3.118 * s};
        out.deleteButton = {0.5 * s, 1.5 * s};
    }

    out.sliderStart = 0;
    out.sliderEnd = 0;
    out.sliderReversed = !frequencyVertical;
    const double longest = double(NoteMath::truncToInt(160.0 * ratio));
    if (frequencyVertical) {
        const double available = (L - 4.118 * s) - 2.5 * s;
        if (!(2.0 * minSliderLength > available)) {
            const double g = available / 8.0;
            out.sliderStart = NoteMath::roundToInt(2.5 * s + g);
            const double room = double(NoteMath::truncToInt(L / 2.0)) - s - out.sliderStart - g;
            out.sliderEnd = NoteMath::roundToInt(out.sliderStart + std::min(longest, room));
        }
    } else {
        const double available = (L - 4.118 * s) - L / 2.0 - 1.6 * s;
        if (!(2.0 * minSliderLength > available)) {
            const double g = available / 8.0;
            out.sliderStart = NoteMath::roundToInt(L / 2.0 + 1.6 * s + g);
            const double room = (L - 4.118 * s) - out.sliderStart - g;
            out.sliderEnd = NoteMath::roundToInt(out.sliderStart + std::min(longest, room));
        }
    }
    // A slider that would end before it starts (edges just past the length limit) is no slider:
    // its scale would have no pixels to map onto.
    if (out.sliderEnd <= out.sliderStart) {
        out.sliderStart = 0;
        out.sliderEnd = 0;
    }

    out.sliderScale = LinLogConverter(sliderLowest);
    out.sliderScale.setScaleMode(LinLogConverter::logarithmicMode, false);
    out.sliderScale.setRange(false, sliderLowest, sliderHighest);
    out.unityPixel = 0;
    if (out.hasSlider()) {
        out.sliderScale.setNumPixels(out.sliderEnd - out.sliderStart);
        out.unityPixel =
            out.sliderStart + NoteMath::roundToInt(out.sliderScale.frequencyToPixel(1.0 + strengthFactor));
    }
    return out.unityPixel;
}

int FrequencyFilterMetrics::strengthToPixel(const FilterControlLayout& layout, double strength)
{
    if (!layout.hasSlider())
        return layout.sliderStart;
    const int count = layout.sliderEnd - layout.sliderStart;
    const double value = std::clamp(1.0 + strengthFactor * strength, sliderLowest, sliderHighest);
    const int p = std::clamp(NoteMath::roundToInt(layout.sliderScale.frequencyToPixel(value)), 0, count);
    return layout.sliderReversed ? count - 1 - p + layout.sliderStart : layout.sliderStart + p;
}

double FrequencyFilterMetrics::pixelToStrength(const FilterControlLayout& layout, double pixel)
{
    if (!layout.hasSlider() || !std::isfinite(pixel))
        return 1.0;
    const int count = layout.sliderEnd - layout.sliderStart;
    double b = pixel - layout.sliderStart;
    if (layout.sliderReversed)
        b = count - 1 - b;
    b = std::clamp(b, 0.0, double(count));
    const double value = layout.sliderScale.pixelToFrequency(b);
    return (value - 1.0) / strengthFactor;
}
