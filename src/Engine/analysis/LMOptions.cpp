#include "Engine/analysis/LMOptions.h"

namespace Options {

LMOptions::LMOptions() = default;

LMOptions::~LMOptions() = default;

void LMOptions::setDefaults()
{
    // The defaults live in the member initialisers only.
    *this = LMOptions();
}

void LMOptions::readXML(const XmlElement& element)
{
    getXmlDouble(criterionLevel, element, "criterionLevel");
    getXmlBool(useDEGGPeaks, element, "useDEGGPeaks");
    getXmlDouble(eggPitchThreshold, element, "eggPitchThreshold");
    getXmlDouble(smoothingRadius, element, "smoothingRadius");
    getXmlDouble(secondPeakDelta, element, "secondPeakDelta");
    getXmlDouble(hysteresisAngleDelta, element, "hysteresisAngleDelta");
}

void LMOptions::writeXML(XmlElement element)
{
    setXmlDouble(element, "criterionLevel", criterionLevel);
    setXmlBool(element, "useDEGGPeaks", useDEGGPeaks);
    setXmlDouble(element, "eggPitchThreshold", eggPitchThreshold);
    setXmlDouble(element, "smoothingRadius", smoothingRadius);
    setXmlDouble(element, "secondPeakDelta", secondPeakDelta);
    setXmlDouble(element, "hysteresisAngleDelta", hysteresisAngleDelta);
}

std::string LMOptions::getElementName() const
{
    return "EggOptions";
}

} // namespace Options
