#pragma once
// Options::SineWaveParam: a sine wave on one quantity (vibrato on the pitch, tremolo on the
// volume). XML attributes in order: "enabled", "frequency", "amplitude".
//
// Threads: plain values.

#include "Engine/generator/ModifierParam.h"

namespace Options {

class SineWaveParam : public ModifierParam
{
public:
    SineWaveParam() = default;
    SineWaveParam(bool enabled, double frequency, double amplitude)
        : ModifierParam(enabled), frequency(frequency), amplitude(amplitude)
    {
    }
    SineWaveParam(const SineWaveParam&) = default;
    SineWaveParam& operator=(const SineWaveParam&) = default;
    ~SineWaveParam() override;

    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    void apply(Client& client, int paramIndex) const override { client.onSineWaveParam(paramIndex); }

    double frequency = 5.0;  ///< Hz
    double amplitude = 50.0; ///< change of the target (cents for frequency targets)
};

} // namespace Options
