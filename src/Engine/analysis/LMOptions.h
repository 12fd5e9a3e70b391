#pragma once
// Options::LMOptions: the settings of the EGG (electroglottograph) pitch analysis, stored in the
// settings profile as the element "EggOptions". The options root embeds one instance; the EGG
// settings page edits criterionLevel, useDEGGPeaks and smoothingRadius and restores the defaults
// with setDefaults.
//
// XML: the six attributes below, in this order, doubles in the settings double form ("%.15f"
// with trailing zeros removed, one decimal kept), the flag as "true"/"false". Reading takes each
// attribute that is present and not empty (the flag is true exactly for "true") and leaves the
// field of an absent attribute as it is.
//
// Threads: main thread (settings load/save, the settings page); the analysis reads a copy.

#include "Engine/settings/LoadableFromXML.h"

#include <string>

namespace Options {

class LMOptions : public LoadableFromXML
{
public:
    LMOptions();
    LMOptions(const LMOptions&) = default;
    LMOptions& operator=(const LMOptions&) = default;
    ~LMOptions() override;

    /// Restores the defaults below.
    void setDefaults();

    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    /// "EggOptions".
    std::string getElementName() const override;

    /// "criterionLevel": the EGG criterion level as a fraction of the EGG amplitude (the settings
    /// page shows it in percent); 0.5.
    double criterionLevel = 0.5;
    /// "useDEGGPeaks": take the peaks of the differentiated EGG signal; true.
    bool useDEGGPeaks = true;
    /// "eggPitchThreshold": 0.65.
    double eggPitchThreshold = 0.65;
    /// "smoothingRadius": in percent of the cycle length; 1.5.
    double smoothingRadius = 1.5;
    /// "secondPeakDelta": 10.0.
    double secondPeakDelta = 10.0;
    /// "hysteresisAngleDelta": 4.0.
    double hysteresisAngleDelta = 4.0;
};

} // namespace Options
