#include "Engine/analysis/FrequencyFilter.h"

#include <utility>

FrequencyFilter::FrequencyFilter(float lower, float upper, float strength_)
    : lowerFrequency(lower), upperFrequency(upper), strength(strength_)
{
    normalize();
}

void FrequencyFilter::normalize()
{
    if (lowerFrequency > upperFrequency)
        std::swap(lowerFrequency, upperFrequency);
}

void FrequencyFilter::readXML(const XmlElement& element)
{
    getXmlFloat(lowerFrequency, element, "lowerFrequency");
    getXmlFloat(upperFrequency, element, "upperFrequency");
    getXmlBool(enabled, element, "enabled");
    getXmlFloat(strength, element, "strength");
    normalize();
}

void FrequencyFilter::writeXML(XmlElement element)
{
    setXmlFloat(element, "lowerFrequency", lowerFrequency);
    setXmlFloat(element, "upperFrequency", upperFrequency);
    setXmlBool(element, "enabled", enabled);
    setXmlFloat(element, "strength", strength);
}
