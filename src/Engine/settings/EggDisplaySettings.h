#pragma once
// Options::EggDisplaySettings: what the EGG (electroglottograph) panes draw.
//
// Element "EggDisplaySettings"; attributes in write order (defaults in brackets):
//   displayShortTermAudio [false], displayShortTermDAudio [false], displayShortTermEgg [true],
//   displayShortTermDEgg [true], numPeriodsToDisplay double [1.0] (written, never read back),
//   eggAudioDelay double [1.0], eggHistoryShowCQ [false], eggHistoryShowMax [false],
//   eggHistoryShowMin [true], eggHistoryShowWavegram [true], eggHistoryShowDEggWavegram [true],
//   showSecondaryShortTermEgg [true] (the mini short-term EGG), shortTermEggOnTop [true],
//   invertRecordingAudio, invertRecordingEGG, invertDisplayAudio, invertDisplayEGG [false],
//   EggColorMap2 string ["Dark Orange"], DEggColorMap string ["Blue-Orange"] (colour-map names).
//
// Reading does not reset the record: an absent or empty attribute keeps its field.
// Threads: main thread only.

#include "Engine/settings/LoadableFromXML.h"

#include <string>

namespace Options {

class EggDisplaySettings : public LoadableFromXML
{
public:
    bool displayShortTermAudio = false;
    bool displayShortTermDAudio = false;
    bool displayShortTermEgg = true;
    bool displayShortTermDEgg = true;
    /// Periods shown in the short-term EGG panes.
    double numPeriodsToDisplay = 1.0;
    double eggAudioDelay = 1.0;
    bool eggHistoryShowCQ = false;
    bool eggHistoryShowMax = false;
    bool eggHistoryShowMin = true;
    bool eggHistoryShowWavegram = true;
    bool eggHistoryShowDEggWavegram = true;
    /// The mini short-term EGG; its hide command clears it.
    bool showSecondaryShortTermEgg = true;
    bool shortTermEggOnTop = true;
    bool invertRecordingAudio = false;
    bool invertRecordingEGG = false;
    bool invertDisplayAudio = false;
    bool invertDisplayEGG = false;
    std::string eggColorMap2 = "Dark Orange";
    std::string dEggColorMap = "Blue-Orange";

    EggDisplaySettings() = default;
    EggDisplaySettings(const EggDisplaySettings&) = default;
    EggDisplaySettings& operator=(const EggDisplaySettings&) = default;
    ~EggDisplaySettings() override;

    /// Every field to its default.
    void setDefaults();

    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    std::string getElementName() const override;
};

} // namespace Options
