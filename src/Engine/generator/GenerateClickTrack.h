#pragma once
// SoundGeneratorPolicies::GenerateClickTrack: sine bursts on the beats of a click track: strong
// clicks on every beatsPerMeasure-th beat, weak ones on the others. Beat k starts at sample
// round(k x samplesPerBeat) of the pass; a click is sin(0, s, 2s, ...) over its length.
// Threads: as SoundRenderer.

#include "Engine/generator/SoundRenderer.h"

namespace SoundGeneratorPolicies {

class GenerateClickTrack : public SoundRenderer
{
public:
    GenerateClickTrack(ScratchPool* pool, double strongStep, unsigned strongLength, double weakStep,
                       unsigned weakLength, double samplesPerBeat, int beatsPerMeasure);
    void reset() override
    {
        beat = 0;
        position = 0;
    }
    void render(double* dst, unsigned count) override;

private:
    double strongStep, weakStep;
    unsigned strongLength, weakLength;
    double samplesPerBeat;
    int beatsPerMeasure;
    long long beat = 0;
    long long position = 0;
};

} // namespace SoundGeneratorPolicies
