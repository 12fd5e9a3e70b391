#pragma once
// Options::FilterParam: one resonance (formant filter) of the tone generator with its XML form.
// The element name comes from the list that holds it ("Filter").
//
// Attributes, written in this order: "enabled", "frequency", "bandwidth", "gain", and "intensity"
// only when an explicit level is set (hasIntensity and intensity above -10000).
// Reading: "enabled", "frequency" and "bandwidth" keep their field when absent; gain is reset to
// 1.0 and intensity to -10000 before they are read; hasIntensity becomes intensity > -10000.
//
// Threads: plain values; whoever holds the list guards it.

#include "Engine/generator/FilterParamBase.h"
#include "Engine/settings/LoadableFromXML.h"

namespace Options {

class FilterParam : public LoadableFromXML, public FilterParamBase
{
public:
    /// The level that means "no explicit level", dB.
    static constexpr double noIntensity = -10000.0;

    FilterParam() = default;
    FilterParam(const FilterParam&) = default;
    FilterParam& operator=(const FilterParam&) = default;
    ~FilterParam() override;

    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;

    /// Takes the frequency (Hz) and the bandwidth a resonance typically has there.
    void setFormantFrequency(double hz);
};

} // namespace Options
