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
        if (paddedSpectrum.init(order))
            blockPower.assign(static_cast<size_t>(n / 8 + 1), 0.0f);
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

float* FrequencyAndPitchAnalyzer::windowIntoPaddedInput(const float* frame)
{
    float* windowed = paddedSpectrum.inputBuffer();
    vec::mul(getWindow().data(), frame, windowed, getFrameCount());
    return windowed;
}

void FrequencyAndPitchAnalyzer::computePowerSpectrumInternal(const float* input)
{
    if (!paddedSpectrum.isValid() || paddedSpectrum.size() != getPoints()) {
        FrequencyAnalyzer::computePowerSpectrumInternal(input);
        return;
    }
    paddedSpectrum.compute(windowIntoPaddedInput(input), spectrumBuffer(), FLT_MIN);
}

bool FrequencyAndPitchAnalyzer::analyzePitch(const float* frame, PitchResult* result, float previousPitch)
{
    if (!pitchFilter)
        return false;
    const float* block = frame + pitchBlockOffset;
    const int w = pitchFilter->getWindowSize();
    if (paddedSpectrum.isValid() && paddedSpectrum.size() == getPoints()
        && pitchFilter->getBlockSpectrumSize() == paddedSpectrum.size() / 4 && w <= paddedSpectrum.size() / 4) {
        // The filter's block rides in the imaginary part of the spectrum's real transform.
        paddedSpectrum.computeWithSecond(windowIntoPaddedInput(frame), spectrumBuffer(), FLT_MIN, block, w,
                                         blockPower.data());
        return pitchFilter->processWithPower(block, blockPower.data(), result, previousPitch);
    }
    computePowerSpectrumInternal(frame);
    return pitchFilter->process(block, result, previousPitch);
}
