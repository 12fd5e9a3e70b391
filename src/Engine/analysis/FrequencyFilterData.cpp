#include "Engine/analysis/FrequencyFilterData.h"

#include <algorithm>

FrequencyFilterData::FrequencyFilterData(bool inclusive_) : inclusive(inclusive_) {}

FrequencyFilterData::FrequencyFilterData(const FrequencyFilterData& other) : LoadableFromXML(other)
{
    assign(other);
}

FrequencyFilterData& FrequencyFilterData::operator=(const FrequencyFilterData& other)
{
    if (this != &other)
        assign(other);
    return *this;
}

FrequencyFilterData::~FrequencyFilterData() = default;

void FrequencyFilterData::assign(const FrequencyFilterData& other)
{
    filters = other.filters;
    inclusive = other.inclusive;
    active = other.active;
    useCurve = other.useCurve;
    forgetPointers();
    updateAnyEnabled();
}

void FrequencyFilterData::clear()
{
    filters.clear();
    forgetPointers();
    updateAnyEnabled();
}

void FrequencyFilterData::readXML(const XmlElement& element)
{
    filters.clear();
    for (const XmlElement& child : element.childElements("Filter")) {
        FrequencyFilter filter;
        filter.readXML(child);
        filters.push_back(filter);
    }
    getXmlBool(inclusive, element, "inclusive");
    getXmlBool(active, element, "active");
    getXmlBool(useCurve, element, "useCurve");
    sortFilters();
    forgetPointers();
    updateAnyEnabled();
}

void FrequencyFilterData::writeXML(XmlElement element)
{
    for (FrequencyFilter& filter : filters)
        filter.writeXML(element.appendChild("Filter"));
    setXmlBool(element, "inclusive", inclusive);
    setXmlBool(element, "active", active);
    setXmlBool(element, "useCurve", useCurve);
}

void FrequencyFilterData::sortFilters()
{
    std::stable_sort(filters.begin(), filters.end(), [](const FrequencyFilter& a, const FrequencyFilter& b) {
        if (a.lowerFrequency != b.lowerFrequency)
            return a.lowerFrequency < b.lowerFrequency;
        return a.upperFrequency > b.upperFrequency;
    });
}

void FrequencyFilterData::forgetPointers()
{
    activeFilter = nullptr;
    soloFilter = nullptr;
    hoverPart = 0;
    hoverAux = 0;
}

void FrequencyFilterData::updateAnyEnabled()
{
    anyEnabled = std::any_of(filters.begin(), filters.end(), [](const FrequencyFilter& f) { return f.enabled; });
}
