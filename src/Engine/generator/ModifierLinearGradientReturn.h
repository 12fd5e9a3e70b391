#pragma once
// SoundGeneratorPolicies::ModifierLinearGradientReturn: see the family's overview in GeneratorRenderers.h.
// Threads: as SoundRenderer.

#include "Engine/generator/SoundRenderer.h"

namespace SoundGeneratorPolicies {

class ModifierLinearGradientReturn : public SoundRenderer
{
public:
    ModifierLinearGradientReturn(ScratchPool* pool, double from, double to, unsigned count);
    void reset() override { position = 0; }
    void render(double* dst, unsigned count) override;

private:
    double from, step, peak;
    unsigned n, half;
    unsigned position = 0;
};

} // namespace SoundGeneratorPolicies
