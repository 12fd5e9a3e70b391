#pragma once
// SoundGeneratorPolicies::SumCents: see the family's overview in GeneratorModifiers.h.
// Threads: as SoundRenderer.

#include "Engine/generator/SoundRenderer.h"

#include <vector>

namespace SoundGeneratorPolicies {

class SumCents : public SoundRenderer
{
public:
    SumCents(ScratchPool* pool, RendererPtr first) : SoundRenderer(pool), first(std::move(first)) {}
    void add(RendererPtr next) { further.push_back(std::move(next)); }
    void reset() override;
    void render(double* dst, unsigned count) override;

private:
    RendererPtr first;
    std::vector<RendererPtr> further;
};

} // namespace SoundGeneratorPolicies
