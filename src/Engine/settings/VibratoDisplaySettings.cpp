#include "Engine/settings/VibratoDisplaySettings.h"

namespace Options {

VibratoDisplaySettings::~VibratoDisplaySettings() = default;

void VibratoDisplaySettings::setDefaults()
{
    *this = VibratoDisplaySettings();
}

bool VibratoDisplaySettings::operator==(const VibratoDisplaySettings& other) const
{
    return rateFrom == other.rateFrom && rateTo == other.rateTo && extentFrom == other.extentFrom
        && extentTo == other.extentTo && meanInterval == other.meanInterval
        && peakThreshold == other.peakThreshold && minimumPeriod == other.minimumPeriod
        && maxMeanStep == other.maxMeanStep;
}

void VibratoDisplaySettings::readXML(const XmlElement&) {}

void VibratoDisplaySettings::writeXML(XmlElement) {}

std::string VibratoDisplaySettings::getElementName() const
{
    return "VibratoSettings";
}

} // namespace Options
