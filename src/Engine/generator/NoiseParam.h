#pragma once
// Options::NoiseParam: irregularity (gradient noise) on one quantity.
// XML attributes in order: "enabled", "frequency", "amplitude", "numOvertones", "lacunarity",
// "dbDelta"; absent ones keep their field.
//
// Threads: plain values.

#include "Engine/generator/ModifierParam.h"

namespace Options {

class NoiseParam : public ModifierParam
{
public:
    NoiseParam() = default;
    NoiseParam(const NoiseParam&) = default;
    NoiseParam& operator=(const NoiseParam&) = default;
    ~NoiseParam() override;

    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    void apply(Client& client, int paramIndex) const override { client.onNoiseParam(paramIndex); }

    double frequency = 5.0;  ///< Hz of the noise's base octave
    double amplitude = 1.0;  ///< largest change of the target (cents for frequency targets)
    int numOvertones = 1;    ///< noise octaves summed
    double lacunarity = 2.0; ///< frequency ratio of successive octaves
    double dbDelta = -6.0;   ///< dB from one octave to the next
};

} // namespace Options
