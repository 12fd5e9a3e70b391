#pragma once
// Options::VibratoDisplaySettings: the vibrato view's axis ranges and its cycle detection.
//
// Element name "VibratoSettings", but the record is not saved: readXML and writeXML do nothing,
// so every run starts from the defaults below.
//
// Equality compares the eight numbers only (not the three flags): the pitch analysis uses it to
// decide whether the vibrato analysis must run again.
// Threads: main thread only; the pitch analysis compares copies.

#include "Engine/settings/LoadableFromXML.h"

#include <string>

namespace Options {

class VibratoDisplaySettings : public LoadableFromXML
{
public:
    double rateFrom = -5.0;       ///< lower bound of the vibrato-rate axis, Hz
    double rateTo = 10.0;         ///< upper bound of the vibrato-rate axis, Hz
    double extentFrom = 0.0;      ///< lower bound of the vibrato-extent axis, cents
    double extentTo = 200.0;      ///< upper bound of the vibrato-extent axis, cents
    double meanInterval = 0.2;    ///< seconds; window of the mean pitch around each cycle
    double peakThreshold = 5.0;   ///< cents; smallest extent of a detected cycle
    double minimumPeriod = 0.025; ///< seconds; shortest cycle taken as a vibrato cycle
    double maxMeanStep = 100.0;   ///< largest mean-pitch change between cycles before a split
    bool showRate = true;         ///< the rate curve is drawn
    bool showExtent = true;       ///< the extent curve is drawn
    bool highlightCurrentCycle = false;

    VibratoDisplaySettings() = default;
    VibratoDisplaySettings(const VibratoDisplaySettings&) = default;
    VibratoDisplaySettings& operator=(const VibratoDisplaySettings&) = default;
    ~VibratoDisplaySettings() override;

    /// Every field to its default.
    void setDefaults();
    void setShowRate(bool on) { showRate = on; }
    void setShowExtent(bool on) { showExtent = on; }

    /// The eight numbers are equal (exactly); the flags are not compared.
    bool operator==(const VibratoDisplaySettings& other) const;

    /// Nothing: the record is not saved.
    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    std::string getElementName() const override;
};

} // namespace Options
