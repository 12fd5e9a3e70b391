#pragma once
// FrequencyAndPitchAnalyzer: a FrequencyAnalyzer that also finds the pitch of each analysis frame.
// For a frame of getFrameCount() samples it computes the power spectrum (into the analyzer's own
// spectrum buffer) and then runs its pitch filter on the block of the filter's W samples centred
// in the frame; the filter reads that same spectrum through the analyzer's HarmonicLevelProbe to
// rate harmonics, so one transform serves both.
//
// Placement (init): pitchBlockOffset = frames / 2 - W / 2, the frames being those the analyzer
// windows (the init argument, cut to the transform size, so that the block never reaches past the
// frame). A filter whose block is longer than the frame is placed at offset 0 and is not given the
// probe (it then scores no harmonics).
//
// Ownership: the filter is not owned; its owner sets it right after construction (setPitchFilter)
// and keeps it alive as long as the analyzer. The probe's address never changes, so the filter's
// pointer to it survives re-initialisation.
// Transform: the pitch analysis pads its window to four times its length and more (2048 samples
// into 8192 points at the defaults); then only the samples that are not zero are transformed
// (vec::PaddedPowerSpectrum), for the same powers within float rounding in about 30 % less time.
// Other shapes take the analyzer's full transform. When the filter's autocorrelation transform
// is as long as that quarter (2 x 1024 samples at the defaults), its block travels with the
// spectrum's samples through one complex transform (computeWithSecond) and the filter takes the
// block's power from there.
//
// Threads: as FrequencyAnalyzer: one thread at a time; nothing locks inside.

#include "Engine/analysis/FrequencyAnalyzer.h"
#include "platform/vector/PaddedPowerSpectrum.h"
#include "platform/vector/aligned_allocator.h"

class PitchFilterBase;
struct PitchResult;

class FrequencyAndPitchAnalyzer : public FrequencyAnalyzer
{
public:
    FrequencyAndPitchAnalyzer();
    ~FrequencyAndPitchAnalyzer() override;

    /// The base init, then the placement of the pitch block (see the class comment). Configure the
    /// filter before: its window size decides the placement.
    void init(int points, int frames, int windowType, double sampleRate, double dBReference) override;

    /// The power spectrum of `frame` (getFrameCount() samples), then the filter on the block at
    /// pitchBlockOffset; returns the filter's answer. Without a filter: false, result untouched.
    bool analyzePitch(const float* frame, PitchResult* result, float previousPitch);
    /// As the base: the power spectrum, floored at FLT_MIN, in the spectrum buffer.
    void computePowerSpectrumInternal(const float* input) override;

    void setPitchFilter(PitchFilterBase* filter) { pitchFilter = filter; }
    PitchFilterBase* getPitchFilter() const { return pitchFilter; }
    int getPitchBlockOffset() const { return pitchBlockOffset; }

private:
    /// The windowed frame in the padded spectrum's input area, which it returns.
    float* windowIntoPaddedInput(const float* frame);

    int pitchBlockOffset = 0;
    vec::PaddedPowerSpectrum paddedSpectrum; // set up when the window fits a quarter of the points
    aligned_vector<float> blockPower;        // the pitch block's power spectrum, N/8 + 1 bins
    PitchFilterBase* pitchFilter = nullptr; // not owned
};
