// FrequencyFilterData: the editing operations of the filter set.
#include "Engine/analysis/FrequencyFilterData.h"

#include "Engine/settings/LinLogConverter.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// The pixels of the band addFilterAt places for a frequency (see the header).
std::pair<double, double> bandPixels(const std::vector<FrequencyFilter>& filters, const LinLogConverter& axis,
                                     double frequency)
{
    const double c = std::round(axis.getPixelLength() / 15.0);
    const double bottom = axis.getWorkingMin();
    const double top = axis.getWorkingMax();
    if (frequency > bottom && frequency < top) {
        const double p = std::round(axis.frequencyToPixel(frequency));
        return {p - c, p + c};
    }
    double a = 0.0;
    if (!filters.empty()) {
        const double u = std::clamp(double(filters.back().upperFrequency), bottom, top);
        a = std::round(axis.frequencyToPixel(u));
    }
    return {a + c, a + c + 0.6 * c};
}

} // namespace

double FrequencyFilterData::placementFrequency(const LinLogConverter& axis, double frequency) const
{
    if (frequency > axis.getWorkingMin() && frequency < axis.getWorkingMax())
        return frequency;
    const auto [from, to] = bandPixels(filters, axis, frequency);
    return axis.pixelToFrequency((from + to) / 2.0);
}

void FrequencyFilterData::addFilterAt(const LinLogConverter& axis, double frequency)
{
    const auto [from, to] = bandPixels(filters, axis, frequency);
    FrequencyFilter filter(float(axis.pixelToFrequency(from)), float(axis.pixelToFrequency(to)),
                           inclusive ? 1.0f : 0.0f);
    filters.push_back(filter);
    sortFilters();
    forgetPointers();
    updateAnyEnabled();
}

void FrequencyFilterData::removeActive()
{
    const int index = indexOf(activeFilter);
    if (index < 0)
        return;
    filters.erase(filters.begin() + index);
    forgetPointers();
    updateAnyEnabled();
}

void FrequencyFilterData::enableAll()
{
    for (FrequencyFilter& filter : filters)
        filter.enabled = true;
    updateAnyEnabled();
}

void FrequencyFilterData::disableAll()
{
    for (FrequencyFilter& filter : filters)
        filter.enabled = false;
    updateAnyEnabled();
}

void FrequencyFilterData::toggleSolo()
{
    if (filters.size() < 2 || activeFilter == nullptr)
        return;
    soloFilter = soloFilter == activeFilter ? nullptr : activeFilter;
}

void FrequencyFilterData::setInclusive(bool on)
{
    inclusive = on;
    for (FrequencyFilter& filter : filters)
        filter.strength = on ? 1.0f : 0.0f;
}

void FrequencyFilterData::setHover(FrequencyFilter* filter, int part, int aux)
{
    activeFilter = filter;
    hoverPart = part;
    hoverAux = aux;
}

void FrequencyFilterData::shiftAll(const LinLogConverter& axis, double pixels)
{
    for (FrequencyFilter& filter : filters) {
        filter.lowerFrequency = float(axis.pixelToFrequency(axis.frequencyToPixel(filter.lowerFrequency) + pixels));
        filter.upperFrequency = float(axis.pixelToFrequency(axis.frequencyToPixel(filter.upperFrequency) + pixels));
        filter.normalize();
    }
}

void FrequencyFilterData::toggleEnabled(FrequencyFilter& filter)
{
    if (soloFilter != nullptr) {
        const bool wasSolo = soloFilter == &filter;
        soloFilter = nullptr;
        filter.enabled = !wasSolo;
    } else {
        filter.enabled = !filter.enabled;
    }
    updateAnyEnabled();
}

int FrequencyFilterData::indexOf(const FrequencyFilter* filter) const
{
    if (filter == nullptr || filters.empty())
        return -1;
    const FrequencyFilter* first = filters.data();
    if (filter < first || filter >= first + filters.size())
        return -1;
    return int(filter - first);
}
