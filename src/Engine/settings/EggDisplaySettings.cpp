#include "Engine/settings/EggDisplaySettings.h"

namespace Options {

EggDisplaySettings::~EggDisplaySettings() = default;

void EggDisplaySettings::setDefaults()
{
    *this = EggDisplaySettings();
}

void EggDisplaySettings::readXML(const XmlElement& element)
{
    getXmlBool(displayShortTermAudio, element, "displayShortTermAudio");
    getXmlBool(displayShortTermDAudio, element, "displayShortTermDAudio");
    getXmlBool(displayShortTermEgg, element, "displayShortTermEgg");
    getXmlBool(displayShortTermDEgg, element, "displayShortTermDEgg");
    // "numPeriodsToDisplay" is written for older readers but not taken back.
    getXmlDouble(eggAudioDelay, element, "eggAudioDelay");
    getXmlBool(eggHistoryShowCQ, element, "eggHistoryShowCQ");
    getXmlBool(eggHistoryShowMax, element, "eggHistoryShowMax");
    getXmlBool(eggHistoryShowMin, element, "eggHistoryShowMin");
    getXmlBool(eggHistoryShowWavegram, element, "eggHistoryShowWavegram");
    getXmlBool(eggHistoryShowDEggWavegram, element, "eggHistoryShowDEggWavegram");
    getXmlBool(showSecondaryShortTermEgg, element, "showSecondaryShortTermEgg");
    getXmlBool(shortTermEggOnTop, element, "shortTermEggOnTop");
    getXmlBool(invertRecordingAudio, element, "invertRecordingAudio");
    getXmlBool(invertRecordingEGG, element, "invertRecordingEGG");
    getXmlBool(invertDisplayAudio, element, "invertDisplayAudio");
    getXmlBool(invertDisplayEGG, element, "invertDisplayEGG");
    getXmlNonEmptyString(eggColorMap2, element, "EggColorMap2");
    getXmlNonEmptyString(dEggColorMap, element, "DEggColorMap");
}

void EggDisplaySettings::writeXML(XmlElement element)
{
    setXmlBool(element, "displayShortTermAudio", displayShortTermAudio);
    setXmlBool(element, "displayShortTermDAudio", displayShortTermDAudio);
    setXmlBool(element, "displayShortTermEgg", displayShortTermEgg);
    setXmlBool(element, "displayShortTermDEgg", displayShortTermDEgg);
    setXmlDouble(element, "numPeriodsToDisplay", numPeriodsToDisplay);
    setXmlDouble(element, "eggAudioDelay", eggAudioDelay);
    setXmlBool(element, "eggHistoryShowCQ", eggHistoryShowCQ);
    setXmlBool(element, "eggHistoryShowMax", eggHistoryShowMax);
    setXmlBool(element, "eggHistoryShowMin", eggHistoryShowMin);
    setXmlBool(element, "eggHistoryShowWavegram", eggHistoryShowWavegram);
    setXmlBool(element, "eggHistoryShowDEggWavegram", eggHistoryShowDEggWavegram);
    setXmlBool(element, "showSecondaryShortTermEgg", showSecondaryShortTermEgg);
    setXmlBool(element, "shortTermEggOnTop", shortTermEggOnTop);
    setXmlBool(element, "invertRecordingAudio", invertRecordingAudio);
    setXmlBool(element, "invertRecordingEGG", invertRecordingEGG);
    setXmlBool(element, "invertDisplayAudio", invertDisplayAudio);
    setXmlBool(element, "invertDisplayEGG", invertDisplayEGG);
    setXmlString(element, "EggColorMap2", eggColorMap2);
    setXmlString(element, "DEggColorMap", dEggColorMap);
}

std::string EggDisplaySettings::getElementName() const
{
    return "EggDisplaySettings";
}

} // namespace Options
