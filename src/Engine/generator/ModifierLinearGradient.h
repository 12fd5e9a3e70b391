#pragma once
// SoundGeneratorPolicies::ModifierLinearGradient: see the family's overview in GeneratorRenderers.h.
// Threads: as SoundRenderer.

#include "Engine/generator/SoundRenderer.h"

namespace SoundGeneratorPolicies {

class ModifierLinearGradient : public SoundRenderer
{
public:
    ModifierLinearGradient(ScratchPool* pool, double from, double to, unsigned count);
    void reset() override { position = 0; }
    void render(double* dst, unsigned count) override;

private:
    double from, to, step;
    unsigned n;
    unsigned position = 0;
};

} // namespace SoundGeneratorPolicies
