#pragma once
// SoundGeneratorPolicies::ModifierDependentStep: a "Steps" gradient that follows the pitch-step
// curve of the generator's step modifier, mapped from the curve's value range onto [from, to].
// Threads: as SoundRenderer.

#include "Engine/generator/PitchStepCurve.h"
#include "Engine/generator/SoundRenderer.h"

namespace SoundGeneratorPolicies {

/// Follows another step's curve, mapped from the curve's value range onto [from, to].
class ModifierDependentStep : public SoundRenderer
{
public:
    ModifierDependentStep(ScratchPool* pool, const PitchStepCurve* followed, double from, double to);
    void reset() override { cursor = {}; }
    void render(double* dst, unsigned count) override;

private:
    const PitchStepCurve* followed; // owned by the generator's step modifier
    PitchStepCurve::Cursor cursor;
    double curveMid = 0.0;
    double targetMid = 0.0;
    double scale = 1.0;
};

} // namespace SoundGeneratorPolicies
