#pragma once
// SoundGeneratorPolicies::MultiplyVector: see the family's overview in GeneratorModifiers.h.
// Threads: as SoundRenderer.

#include "Engine/generator/SoundRenderer.h"

namespace SoundGeneratorPolicies {

class MultiplyVector : public SoundRenderer
{
public:
    MultiplyVector(ScratchPool* pool, RendererPtr inner) : SoundRenderer(pool), inner(std::move(inner)) {}
    void reset() override { inner->reset(); }
    void render(double*, unsigned) override {}
    void apply(double* dst, unsigned count) override;

private:
    RendererPtr inner;
};

} // namespace SoundGeneratorPolicies
