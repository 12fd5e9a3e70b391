#pragma once
// SoundGeneratorPolicies::AddCentsToValue: see the family's overview in GeneratorModifiers.h.
// Threads: as SoundRenderer.

#include "Engine/generator/SoundRenderer.h"

namespace SoundGeneratorPolicies {

class AddCentsToValue : public SoundRenderer
{
public:
    AddCentsToValue(ScratchPool* pool, RendererPtr inner) : SoundRenderer(pool), inner(std::move(inner)) {}
    void reset() override { inner->reset(); }
    void render(double* dst, unsigned count) override { apply(dst, count); }
    void apply(double* dst, unsigned count) override;

private:
    RendererPtr inner;
};

} // namespace SoundGeneratorPolicies
