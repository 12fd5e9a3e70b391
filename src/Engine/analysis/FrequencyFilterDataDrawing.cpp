#include "Engine/analysis/FilterControlLayout.h"
#include "Engine/analysis/FilterDrawContext.h"
#include "Engine/analysis/FilterDrawEnvironment.h"
#include "Engine/analysis/FrequencyFilterData.h"
#include "Engine/analysis/FrequencyFilterMetrics.h"
#include "Engine/settings/ColorTable.h"
#include "Engine/settings/LinLogConverter.h"
#include "Engine/settings/NoteMath.h"

namespace {
constexpr int sizerHandleFill = 45; // "Sizer Handle Fill"
constexpr int filterFrameLine = 53; // "Frequency Filter Frame Line"
constexpr int disabledFilter = 54;  // "Disabled Frequency Filter"

const FrequencyFilterMetrics& metricsOf(const FilterDrawEnvironment& environment)
{
    return environment.metrics != nullptr ? *environment.metrics : FrequencyFilterMetrics::defaultMetrics();
}
} // namespace

void FrequencyFilterData::drawAll(const FilterDrawEnvironment& environment, bool showControls) const
{
    if (environment.context == nullptr || environment.converter == nullptr)
        return;
    for (const FrequencyFilter& filter : filters)
        drawBand(filter, environment, showControls, &filter == activeFilter);
}

void FrequencyFilterData::drawBand(const FrequencyFilter& filter, const FilterDrawEnvironment& environment,
                                   bool showControls, bool isActive) const
{
    const FrequencyFilterMetrics& metrics = metricsOf(environment);
    FilterDrawContext& dc = *environment.context;
    const LinLogConverter& axis = *environment.converter;
    const float width = float(isActive ? metrics.activeLineWidth : metrics.lineWidth);
    // Every band keeps the active band's inset, so a band does not shift when it becomes active.
    const float inset = float(int(metrics.activeLineWidth));
    const std::uint32_t color = ColorTable::getArgb(filter.enabled ? filterFrameLine : disabledFilter);
    dc.setColor(color);
    double edge = 0.0;
    if (environment.frequencyVertical) {
        const double n = axis.getPixelLength();
        const int upper = NoteMath::roundToInt(n - axis.frequencyToPixel(filter.upperFrequency));
        const int lower = NoteMath::roundToInt(n - axis.frequencyToPixel(filter.lowerFrequency));
        dc.drawFrame(inset, float(upper), float(environment.width) - inset, float(lower), width);
        edge = upper;
    } else {
        const int lower = NoteMath::roundToInt(axis.frequencyToPixel(filter.lowerFrequency));
        const int upper = NoteMath::roundToInt(axis.frequencyToPixel(filter.upperFrequency));
        dc.drawFrame(float(lower), inset, float(upper), float(environment.height) - inset, width);
        edge = lower;
    }
    if (showControls && isActive && environment.layout != nullptr)
        drawStrengthMarker(environment, color, edge);
}

void FrequencyFilterData::drawStrengthMarker(const FilterDrawEnvironment& environment, std::uint32_t bandColor,
                                             double edge)
{
    const FrequencyFilterMetrics& metrics = metricsOf(environment);
    const FilterControlLayout& layout = *environment.layout;
    FilterDrawContext& dc = *environment.context;
    const bool vertical = environment.frequencyVertical;
    const float e = float(edge);
    const float start = float(layout.sliderStart - metrics.markerInset);
    const float end = float(layout.sliderEnd + metrics.markerInset);
    const float half = float(metrics.tickHalfLength);

    // The slider's groove along the edge, half transparent.
    if (vertical) {
        const std::uint32_t fill = ColorTable::getRgb(sizerHandleFill);
        dc.setFillColor(int(fill & 0xffu), int((fill >> 8) & 0xffu), int((fill >> 16) & 0xffu), 128);
    } else {
        dc.setFillColor(0, 0, 0, 128);
    }
    dc.setLineWidth(float(metrics.lineWidth));
    if (vertical)
        dc.drawFrame(start, e, end, e, float(metrics.lineWidth));
    else
        dc.drawVerticalLine(e, start, end);

    // The unity tick in the band's colour, then the two end ticks thinner.
    const auto tick = [&](float at) {
        if (vertical)
            dc.drawVerticalLine(at, e - half, e + half);
        else
            dc.drawHorizontalLine(at, e - half, e + half);
    };
    dc.setColor(bandColor);
    tick(float(layout.unityPixel + metrics.tickOffset / 4.0));
    dc.setLineWidth(float(metrics.markerLineWidth));
    tick(start);
    tick(end);
}
