#include "Engine/generator/FilterParam.h"

namespace Options {

FilterParam::~FilterParam() = default;

void FilterParam::readXML(const XmlElement& element)
{
    getXmlBool(enabled, element, "enabled");
    getXmlDouble(frequency, element, "frequency");
    getXmlDouble(bandwidth, element, "bandwidth");
    gain = 1.0;
    getXmlDouble(gain, element, "gain");
    intensity = noIntensity;
    getXmlDouble(intensity, element, "intensity");
    hasIntensity = intensity > noIntensity;
}

void FilterParam::writeXML(XmlElement element)
{
    setXmlBool(element, "enabled", enabled);
    setXmlDouble(element, "frequency", frequency);
    setXmlDouble(element, "bandwidth", bandwidth);
    setXmlDouble(element, "gain", gain);
    if (hasIntensity && intensity > noIntensity)
        setXmlDouble(element, "intensity", intensity);
}

} // namespace Options

#include "Engine/settings/FormantBandwidth.h"

void Options::FilterParam::setFormantFrequency(double hz)
{
    frequency = hz;
    bandwidth = defaultFormantBandwidth(hz);
}
