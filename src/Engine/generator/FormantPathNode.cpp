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
    std::stable_sort(filters.begin(), filters.end(), [](const Options::FilterParam& a, const Options::FilterParam& b) {
        if (a.enabled != b.enabled)
            return a.enabled;
        return a.frequency < b.frequency;
    });
}

void FormantPathNode::writeXML(XmlElement element) const
{
    setXmlDouble(element, "timeFraction", timeFraction);
    setXmlDouble(element, "smoothness", smoothness);
    setXmlDouble(element, "duration", duration);
    setXmlUnsigned(element, "color", color);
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
