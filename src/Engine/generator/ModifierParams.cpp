#include "Engine/generator/ModifierParam.h"
#include "Engine/generator/NoiseParam.h"
#include "Engine/generator/SineWaveParam.h"

#include "platform/xml/XmlValues.h"

namespace Options {

ModifierParam::~ModifierParam() = default;

void ModifierParam::readXML(const XmlElement& element)
{
    getXmlBool(enabled, element, "enabled");
}

void ModifierParam::writeXML(XmlElement element)
{
    setXmlBool(element, "enabled", enabled);
}

void ModifierParam::apply(Client&, int) const {}

NoiseParam::~NoiseParam() = default;

void NoiseParam::readXML(const XmlElement& element)
{
    ModifierParam::readXML(element);
    getXmlDouble(frequency, element, "frequency");
    getXmlDouble(amplitude, element, "amplitude");
    getXmlInt(numOvertones, element, "numOvertones");
    getXmlDouble(lacunarity, element, "lacunarity");
    getXmlDouble(dbDelta, element, "dbDelta");
}

void NoiseParam::writeXML(XmlElement element)
{
    ModifierParam::writeXML(element);
    setXmlDouble(element, "frequency", frequency);
    setXmlDouble(element, "amplitude", amplitude);
    setXmlInt(element, "numOvertones", numOvertones);
    setXmlDouble(element, "lacunarity", lacunarity);
    setXmlDouble(element, "dbDelta", dbDelta);
}

SineWaveParam::~SineWaveParam() = default;

void SineWaveParam::readXML(const XmlElement& element)
{
    ModifierParam::readXML(element);
    getXmlDouble(frequency, element, "frequency");
    getXmlDouble(amplitude, element, "amplitude");
}

void SineWaveParam::writeXML(XmlElement element)
{
    ModifierParam::writeXML(element);
    setXmlDouble(element, "frequency", frequency);
    setXmlDouble(element, "amplitude", amplitude);
}

} // namespace Options
