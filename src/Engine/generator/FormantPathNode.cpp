#include "Engine/generator/FormantPathNode.h"

#include "platform/xml/XmlValues.h"

#include <algorithm>

void FormantPathNode::readXML(const XmlElement& element)
{
    getXmlDouble(timeFraction, element, "timeFraction");
    getXmlDouble(smoothness, element, "smoothness");
    getXmlDouble(duration, element, "duration");
    unsigned int colorValue = color;
    if (getXmlUnsigned(colorValue, element, "color"))
        color = colorValue;
    lipdiameter = 0.0;
    getXmlDouble(lipdiameter, element, "lipdiameter");

    filters.clear();
    for (const XmlElement& child : element.findChild("Filters").childElements("Filter")) {
        Options::FilterParam filter;
        filter.readXML(child);
        filters.push_back(filter);
    }
    sortFilters(false);
}

void FormantPathNode::writeXML(XmlElement element) const
{
    setXmlDouble(element, "timeFraction", timeFraction);
    setXmlDouble(element, "smoothness", smoothness);
    setXmlDouble(element, "duration", duration);
    setXmlUnsigned(element, "color", color);
    writeFilters(element);
}

void FormantPathNode::writeFilters(XmlElement element) const
{
    if (lipdiameter > 0.0)
        setXmlDouble(element, "lipdiameter", lipdiameter);
    if (filters.empty())
        return;
    XmlElement list = element.getOrCreateChild("Filters");
    for (const Options::FilterParam& filter : filters) {
        Options::FilterParam copy = filter;
        copy.writeXML(list.appendChild("Filter"));
    }
}

namespace {
bool filterOrder(const Options::FilterParam& a, const Options::FilterParam& b)
{
    if (a.enabled != b.enabled)
        return a.enabled;
    return a.frequency < b.frequency;
}
} // namespace

const Options::FilterParam& FormantPathNode::defaultFilter()
{
    static const Options::FilterParam filter;
    return filter;
}

bool FormantPathNode::moveFilter(const FilterHandle& handle, bool setLevel)
{
    if (handle.filterIndex < 0 || handle.filterIndex >= static_cast<int>(filters.size()))
        return false;
    Options::FilterParam& f = filters[static_cast<size_t>(handle.filterIndex)];
    f.frequency = handle.frequency;
    if (setLevel) {
        f.intensity = handle.level;
        f.hasIntensity = true;
    }
    return true;
}

const Options::FilterParam& FormantPathNode::filterAt(const FilterHandle& handle) const
{
    if (handle.filterIndex < 0 || handle.filterIndex >= static_cast<int>(filters.size()))
        return defaultFilter();
    return filters[static_cast<size_t>(handle.filterIndex)];
}

void FormantPathNode::setTimeFraction(double value)
{
    timeFraction = std::clamp(value, 0.0, 1.0);
}

void FormantPathNode::setTransition(double newSmoothness, double newDuration)
{
    smoothness = newSmoothness;
    duration = newDuration;
}

void FormantPathNode::setFirstTwoFormants(const FormantPathNode& templateNode, double f1, double f2)
{
    if (&templateNode != this) {
        if (filters.size() > templateNode.filters.size())
            filters.resize(templateNode.filters.size());
        extendFilters(templateNode.filters.size(), templateNode);
    }
    if (f1 > 0.0 && !filters.empty()) {
        filters[0].setFormantFrequency(f1);
        filters[0].enabled = true;
    }
    if (f2 > 0.0 && filters.size() >= 2) {
        filters[1].setFormantFrequency(f2);
        filters[1].enabled = true;
    }
}

std::pair<double, double> FormantPathNode::firstTwoFormants() const
{
    if (filters.size() < 2)
        return {0.0, 0.0};
    return {filters[0].frequency, filters[1].frequency};
}

void FormantPathNode::setFiltersFromFrequencies(const std::vector<double>& frequencies, double bandwidth)
{
    filters.clear();
    for (double f : frequencies) {
        Options::FilterParam filter;
        filter.enabled = true;
        filter.frequency = f;
        filter.bandwidth = bandwidth;
        filters.push_back(filter);
    }
}

void FormantPathNode::setFilterFrequencies(const std::vector<float>& frequencies)
{
    if (filters.size() < frequencies.size())
        filters.resize(frequencies.size());
    for (size_t i = 0; i < frequencies.size(); ++i)
        filters[i].setFormantFrequency(frequencies[i]);
}

void FormantPathNode::extendFilters(size_t n, const FormantPathNode& templateNode)
{
    for (size_t i = filters.size(); i < n && i < templateNode.filters.size(); ++i)
        filters.push_back(templateNode.filters[i]);
}

void FormantPathNode::copyFilters(const FormantPathNode& other)
{
    if (&other == this)
        return;
    filters = other.filters;
    lipdiameter = other.lipdiameter;
}

void FormantPathNode::sortFilters(bool firstTwo)
{
    if (!firstTwo) {
        std::stable_sort(filters.begin(), filters.end(), filterOrder);
        return;
    }
    if (filters.size() >= 2 && filterOrder(filters[1], filters[0]))
        std::swap(filters[0], filters[1]);
}

void FormantPathNode::resetNode()
{
    *this = FormantPathNode();
}
