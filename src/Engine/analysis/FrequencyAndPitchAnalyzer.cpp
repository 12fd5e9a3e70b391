#include "Engine/analysis/FrequencyAndPitchAnalyzer.h"

#include "Engine/analysis/PitchFilterBase.h"

FrequencyAndPitchAnalyzer::FrequencyAndPitchAnalyzer() = default;
FrequencyAndPitchAnalyzer::~FrequencyAndPitchAnalyzer() = default;

void FrequencyAndPitchAnalyzer::init(int points, int frames, int windowType, double sampleRate, double dBReference)
{
    FrequencyAnalyzer::init(points, frames, windowType, sampleRate, dBReference);
    pitchBlockOffset = 0;
    if (!pitchFilter)
        return;
    // The frame holds getFrameCount() samples (frames cut to the transform size): centring the
    // block on the frames given would read past them when frames exceed the transform.
    const int analysed = getFrameCount();
    const int w = pitchFilter->getWindowSize();
    if (analysed / 2 >= w / 2) {
        pitchBlockOffset = analysed / 2 - w / 2;
        pitchFilter->setParameter(getHarmonicProbe());
    }
}

bool FrequencyAndPitchAnalyzer::analyzePitch(const float* frame, PitchResult* result, float previousPitch)
{
    if (!pitchFilter)
        return false;
    computePowerSpectrumInternal(frame);
    return pitchFilter->process(frame + pitchBlockOffset, result, previousPitch);
}
