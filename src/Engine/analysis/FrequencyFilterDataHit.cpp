// FrequencyFilterData: where a pane point falls among the bands' controls.
#include "Engine/analysis/FrequencyFilterData.h"

#include "Engine/analysis/FilterControlLayout.h"
#include "Engine/analysis/FilterDrawEnvironment.h"
#include "Engine/analysis/FrequencyFilterMetrics.h"
#include "Engine/settings/LinLogConverter.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Rows are counted from the top of the converter's extent, as drawBand draws the frames.
double FrequencyFilterData::paneCoordinate(const FilterDrawEnvironment& pane, double frequency)
{
    if (pane.converter == nullptr)
        return 0.0;
    const double p = pane.converter->frequencyToPixel(frequency);
    return pane.frequencyVertical ? std::round(pane.converter->getPixelLength() - p) : std::round(p);
}

double FrequencyFilterData::frequencyAtCoordinate(const FilterDrawEnvironment& pane, double coordinate)
{
    if (pane.converter == nullptr)
        return 0.0;
    const double n = pane.converter->getPixelLength();
    return pane.converter->pixelToFrequency(pane.frequencyVertical ? n - coordinate : coordinate);
}

bool FrequencyFilterData::hitTest(const FilterDrawEnvironment& pane, double m, bool showControls, int x, int y,
                                  FrequencyFilter** filter, int* part)
{
    using C = FilterControlLayout;
    if (filters.empty() || pane.converter == nullptr)
        return false;
    const double along = pane.frequencyVertical ? x : y; // along a band edge
    const double across = pane.frequencyVertical ? y : x; // along the frequency axis
    const double extent = pane.frequencyVertical ? pane.width : pane.height;
    const C* layout = showControls ? pane.layout : nullptr;
    const bool single = filters.size() < 2;
    // With the controls an edge carries its handle and is grabbed within half a handle; a bare
    // frame is a line, grabbed as closely as a note slider's line (3.5 pixels at scale 1), so
    // that a press beside it, where a hidden button would be, reaches the pane.
    const FrequencyFilterMetrics& metrics =
        pane.metrics != nullptr ? *pane.metrics : FrequencyFilterMetrics::defaultMetrics();
    const double edgeReach = showControls ? m / 2.0 : 3.5 * metrics.ratio;

    const auto onEdge = [&](double edge) {
        return along >= 0.0 && along <= extent && std::abs(across - edge) <= edgeReach;
    };
    const auto controlOf = [&](FrequencyFilter& f, bool full) -> int {
        const double upper = paneCoordinate(pane, f.upperFrequency);
        const double lower = paneCoordinate(pane, f.lowerFrequency);
        if (layout != nullptr)
            for (const ControlArea& area : controlAreas(pane, m, f, full))
                if (along >= area.start && along <= area.start + area.length && across >= area.edge - m / 2.0 &&
                    across <= area.edge + m / 2.0)
                    return area.control;
        if (full) {
            if (onEdge(upper))
                return C::upperEdge;
            if (onEdge(lower))
                return C::lowerEdge;
        }
        return 0;
    };

    const auto report = [&](FrequencyFilter& f, int code) {
        *filter = &f;
        *part = code;
        return true;
    };
    // The band being edited shows all its controls: it comes first.
    FrequencyFilter* current = single ? &filters.front() : activeFilter;
    if (indexOf(current) >= 0)
        if (const int code = controlOf(*current, true))
            return report(*current, code);
    for (FrequencyFilter& f : filters)
        if (&f != current)
            if (const int code = controlOf(f, false))
                return report(f, code);
    // Any band's edge makes that band the one under the pointer.
    for (FrequencyFilter& f : filters) {
        if (&f == current)
            continue;
        if (onEdge(paneCoordinate(pane, f.upperFrequency)))
            return report(f, C::upperEdge);
        if (onEdge(paneCoordinate(pane, f.lowerFrequency)))
            return report(f, C::lowerEdge);
    }
    return false;
}

std::vector<FrequencyFilterData::ControlArea> FrequencyFilterData::controlAreas(const FilterDrawEnvironment& pane,
                                                                                double m, const FrequencyFilter& filter,
                                                                                bool full) const
{
    using C = FilterControlLayout;
    const C* layout = pane.layout;
    std::vector<ControlArea> areas;
    if (layout == nullptr || pane.converter == nullptr)
        return areas;
    const bool single = filters.size() < 2;
    const double upper = paneCoordinate(pane, filter.upperFrequency);
    const double lower = paneCoordinate(pane, filter.lowerFrequency);
    const double buttonEdge = pane.frequencyVertical ? upper : lower;
    if (full) {
        areas.push_back({C::deleteControl, upper, layout->deleteButton.start, m});
        areas.push_back({C::inclusiveControl, buttonEdge, layout->inclusiveButton.start, m});
        areas.push_back({C::exclusiveControl, buttonEdge, layout->exclusiveButton.start, m});
        if (!single)
            areas.push_back({C::moveHandleControl, pane.frequencyVertical ? lower : upper, layout->moveHandle.start,
                             2.0 * m});
        if (layout->hasSlider())
            areas.push_back({C::strengthControl, buttonEdge, layout->sliderStart - m / 2.0,
                             layout->sliderEnd - layout->sliderStart + m});
    }
    areas.push_back({C::enableControl, upper, layout->enableToggle.start, m});
    if (!single)
        areas.push_back({C::soloControl, upper, layout->soloToggle.start, m});
    return areas;
}

void FrequencyFilterData::sortKeepingActive()
{
    // Sorting moves the bands: the pointers follow the bands they named.
    const int active = indexOf(activeFilter);
    const int solo = indexOf(soloFilter);
    std::vector<int> index(filters.size());
    for (std::size_t i = 0; i < index.size(); ++i)
        index[i] = int(i);
    std::stable_sort(index.begin(), index.end(), [&](int a, int b) {
        const FrequencyFilter& x = filters[std::size_t(a)];
        const FrequencyFilter& y = filters[std::size_t(b)];
        if (x.lowerFrequency != y.lowerFrequency)
            return x.lowerFrequency < y.lowerFrequency;
        return x.upperFrequency > y.upperFrequency;
    });
    std::vector<FrequencyFilter> sorted;
    sorted.reserve(filters.size());
    int newActive = -1;
    int newSolo = -1;
    for (std::size_t i = 0; i < index.size(); ++i) {
        sorted.push_back(filters[std::size_t(index[i])]);
        if (index[i] == active)
            newActive = int(i);
        if (index[i] == solo)
            newSolo = int(i);
    }
    filters = std::move(sorted);
    activeFilter = newActive >= 0 ? &filters[std::size_t(newActive)] : nullptr;
    soloFilter = newSolo >= 0 ? &filters[std::size_t(newSolo)] : nullptr;
}
