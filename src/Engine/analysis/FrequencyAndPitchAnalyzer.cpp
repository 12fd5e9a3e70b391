#include "Engine/analysis/FrequencyAndPitchAnalyzer.h"

#include "Engine/analysis/PitchFilterBase.h"
#include "platform/vector/VectorOps.h"

#include <cfloat>

FrequencyAndPitchAnalyzer::FrequencyAndPitchAnalyzer() = default;
FrequencyAndPitchAnalyzer::~FrequencyAndPitchAnalyzer() = default;

void FrequencyAndPitchAnalyzer::init(int points, int frames, int windowType, double sampleRate, double dBReference)
{
    FrequencyAnalyzer::init(points, frames, windowType, sampleRate, dBReference);
    paddedSpectrum.reset();
    const int n = getPoints();
    if (n >= (1 << vec::PaddedPowerSpectrum::kMinOrder) && getFrameCount() <= n / 4) {
        int order = 0;
        while ((1 << order) < n)
            ++order;
        // The transform's input area starts zeroed; samples past the frame count stay zero, as every
        // analysis writes only the frame.
        paddedSpectrum.init(order);
    }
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

void FrequencyAndPitchAnalyzer::computePowerSpectrumInternal(const float* input)
{
    if (!paddedSpectrum.isValid() || paddedSpectrum.size() != getPoints()) {
        FrequencyAnalyzer::computePowerSpectrumInternal(input);
        return;
    }
    float* windowed = paddedSpectrum.inputBuffer();
    vec::mul(getWindow().data(), input, windowed, getFrameCount());
    paddedSpectrum.compute(windowed, spectrumBuffer(), FLT_MIN);
}

bool FrequencyAndPitchAnalyzer::analyzePitch(const float* frame, PitchResult* result, float previousPitch)
{
    if (!pitchFilter)
        return false;
    computePowerSpectrumInternal(frame);
    return pitchFilter->process(frame + pitchBlockOffset, result, previousPitch);
}
