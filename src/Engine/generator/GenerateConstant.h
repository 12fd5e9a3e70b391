#pragma once
// SoundGeneratorPolicies::GenerateConstant: see the family's overview in GeneratorRenderers.h.
// Threads: as SoundRenderer.

#include "Engine/generator/SoundRenderer.h"

namespace SoundGeneratorPolicies {

class GenerateConstant : public SoundRenderer
{
public:
    GenerateConstant(ScratchPool* pool, double value) : SoundRenderer(pool), value(value) {}
    void render(double* dst, unsigned count) override;
    void setValue(double v) { value = v; }

private:
    double value;
};

} // namespace SoundGeneratorPolicies
