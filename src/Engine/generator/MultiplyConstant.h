#pragma once
// SoundGeneratorPolicies::MultiplyConstant: see the family's overview in GeneratorModifiers.h.
// Threads: as SoundRenderer.

#include "Engine/generator/SoundRenderer.h"

namespace SoundGeneratorPolicies {

class MultiplyConstant : public SoundRenderer
{
public:
    MultiplyConstant(ScratchPool* pool, double factor) : SoundRenderer(pool), factor(factor) {}
    void render(double*, unsigned) override {}
    void apply(double* dst, unsigned count) override;

private:
    double factor;
};

} // namespace SoundGeneratorPolicies
