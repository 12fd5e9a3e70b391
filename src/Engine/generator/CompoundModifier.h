#pragma once
// SoundGeneratorPolicies::CompoundModifier: see the family's overview in GeneratorModifiers.h.
// Threads: as SoundRenderer.

#include "Engine/generator/SoundRenderer.h"

namespace SoundGeneratorPolicies {

class CompoundModifier : public SoundRenderer
{
public:
    CompoundModifier(ScratchPool* pool, RendererPtr first, RendererPtr second)
        : SoundRenderer(pool), first(std::move(first)), second(std::move(second))
    {
    }
    void reset() override;
    void render(double* dst, unsigned count) override;
    void apply(double* dst, unsigned count) override { render(dst, count); }

private:
    RendererPtr first;
    RendererPtr second;
};

} // namespace SoundGeneratorPolicies
