#pragma once
// SoundGeneratorPolicies::ModifierStep: renders a PitchStepCurve sample by sample (zeros while
// disabled). The generator keeps a plain pointer to the one on its pitch chain for glides and
// note sliders. Threads: as SoundRenderer.

#include "Engine/generator/PitchStepCurve.h"
#include "Engine/generator/SoundRenderer.h"

namespace SoundGeneratorPolicies {

class ModifierStep : public SoundRenderer
{
public:
    explicit ModifierStep(ScratchPool* pool) : SoundRenderer(pool) {}
    void reset() override { cursor = {}; }
    void render(double* dst, unsigned count) override;

    PitchStepCurve curve;
    bool disabled = false;

private:
    PitchStepCurve::Cursor cursor;
};

} // namespace SoundGeneratorPolicies
