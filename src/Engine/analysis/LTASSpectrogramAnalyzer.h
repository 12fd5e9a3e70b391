#pragma once
// LTASSpectrogramAnalyzer: the long-term average spectrum as an Analyzer, so that a spectrogram
// column can show the running average of the columns up to it instead of its plain spectrum. It
// keeps a SpectrumAnalysisState (centred columns, power, no dB conversion) whose ColumnAverage
// follows the column of each analyze call; the average is pooled onto the column's rows and turned
// into display levels by the inner analyzer, like any spectrogram column.
//
// The samples handed to analyze are not used: the state reads its columns from the source.
// Threads: the caller holds this analyzer's mutex around each call (the spectrogram update step);
// the inner analyzer is used from inside those calls only.

#include "Engine/analysis/Analyzer.h"
#include "Engine/analysis/SpectrumAnalysisState.h"
#include "platform/vector/aligned_allocator.h"

#include <vector>

class FrequencyAnalyzer;
class PitchDataSource;
class WaveViewModelDataSource;

class LTASSpectrogramAnalyzer : public Analyzer
{
public:
    LTASSpectrogramAnalyzer();
    ~LTASSpectrogramAnalyzer() override;

    /// A new averaging hop (columns are `count` frames apart): clears the average when it changes.
    void setAveragingCount(int count) override;
    /// Forgets the average.
    void reset() override;
    /// Moves the average to the column [c, c + 1) of context.column and writes it, as display
    /// levels, onto the context's rows; returns the number of values written.
    int analyze(const float* input, float* output, AnalyzerColumnContext& context) override;
    /// Forwarded to the inner analyzer.
    void setLevelRange(double top, double range) override;

    /// The source, the inner analyzer (computes the columns and the levels), the pitch source and
    /// the window (frames). None is owned.
    void setup(WaveViewModelDataSource* source, FrequencyAnalyzer* inner, PitchDataSource* valueSource,
               int windowFrames);

    const SpectrumAnalysisState& getState() const { return state; }
    const aligned_vector<float>& getAverage() const { return average; }

private:
    std::vector<aligned_vector<float>> buffers;
    std::vector<float*> bufferPointers;
    aligned_vector<float> average;
    SpectrumAnalysisState state;
    FrequencyAnalyzer* inner = nullptr;
};
