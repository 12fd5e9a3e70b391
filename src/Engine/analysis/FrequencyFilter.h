#pragma once
// FrequencyFilter: one band of the frequency axis, [lowerFrequency, upperFrequency] in Hz, with an
// enabled flag and a strength (1.0 passes the band, 0.0 mutes it).
//
// Invariant: lowerFrequency <= upperFrequency; construction, reading and normalize swap them when
// they come reversed. A new filter is enabled with strength 1 and both frequencies 0.
//
// XML element "Filter": "lowerFrequency", "upperFrequency" (floats), "enabled" ("true"/"false"),
// "strength" (float), written in this order; reading takes each when present.
//
// Threads: a plain value of the main thread.

#include "Engine/settings/LoadableFromXML.h"

#include <string>

class FrequencyFilter : public LoadableFromXML
{
public:
    FrequencyFilter() = default;
    FrequencyFilter(float lower, float upper, float strength);

    /// Swaps lower and upper when they come reversed.
    void normalize();

    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    std::string getElementName() const override { return "Filter"; }

    float lowerFrequency = 0.0f; ///< Hz
    float upperFrequency = 0.0f; ///< Hz
    float strength = 1.0f;
    bool enabled = true;
};
