#pragma once
// SoundGeneratorPolicies::GenerateNoise: see the family's overview in GeneratorRenderers.h.
// Threads: as SoundRenderer.

#include "Engine/generator/SoundRenderer.h"

class GradientNoise;

namespace SoundGeneratorPolicies {

class GenerateNoise : public SoundRenderer
{
public:
    GenerateNoise(ScratchPool* pool, const GradientNoise* source) : SoundRenderer(pool), source(source) {}
    void reset() override { done = 0; }
    void render(double* dst, unsigned count) override;

private:
    const GradientNoise* source; // owned by the generator
    int done = 0;
};

} // namespace SoundGeneratorPolicies
