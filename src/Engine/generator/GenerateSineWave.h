#pragma once
// SoundGeneratorPolicies::GenerateSineWave: see the family's overview in GeneratorModifiers.h.
// Threads: as SoundRenderer.

#include "Engine/generator/SoundRenderer.h"
#include "Engine/generator/MultiplyConstant.h"

namespace SoundGeneratorPolicies {

class GenerateSineWave : public SoundRenderer
{
public:
    /// baseStep: radians per sample of the sine's own frequency; centsInput: the frequency
    /// renderer yields cents around baseStep (else phase steps); amplitudeModifier may be null.
    GenerateSineWave(ScratchPool* pool, double baseStep, bool centsInput, RendererPtr frequency,
                     RendererPtr amplitudeModifier, double amplitude);
    void reset() override;
    void render(double* dst, unsigned count) override;

private:
    double baseStep;
    double phase = 0.0;
    bool centsInput;
    RendererPtr frequency;
    RendererPtr amplitudeModifier;
    MultiplyConstant amplitude;
};

} // namespace SoundGeneratorPolicies
