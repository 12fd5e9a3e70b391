#pragma once
// SoundGeneratorPolicies::ModifierBellCurve2: see the family's overview in GeneratorRenderers.h.
// Threads: as SoundRenderer.

#include "Engine/generator/SoundRenderer.h"

namespace SoundGeneratorPolicies {

class ModifierBellCurve2 : public SoundRenderer
{
public:
    ModifierBellCurve2(ScratchPool* pool, double from, double to, unsigned count, bool returnToStart);
    void reset() override { position = 0; }
    void render(double* dst, unsigned count) override;

private:
    double from, to, w, mid, amplitude;
    unsigned n;
    bool returnToStart;
    unsigned position = 0;
};

} // namespace SoundGeneratorPolicies
