#pragma once
// SoundGeneratorPolicies::GenerateSimpleSineWave: see the family's overview in GeneratorRenderers.h.
// Threads: as SoundRenderer.

#include "Engine/generator/SoundRenderer.h"

namespace SoundGeneratorPolicies {

class GenerateSimpleSineWave : public SoundRenderer
{
public:
    GenerateSimpleSineWave(ScratchPool* pool, double amplitude, double relativeFrequency);
    void render(double* dst, unsigned count) override;

private:
    double amplitude, relativeFrequency, phase;
};

} // namespace SoundGeneratorPolicies
