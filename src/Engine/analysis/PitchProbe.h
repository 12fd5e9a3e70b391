#pragma once
// PitchProbe: the pitch at one frame of a session's audio, for the spectrum view's analysis state.
// It reads one analysis frame centred on the frame, computes its spectrum and runs its own pitch
// filter on the block centred in it (FrequencyAndPitchAnalyzer).
//
// Life cycle: made empty (queries answer 0 / false) and configured whenever the session applies
// its analysis settings, before the first query. The source and the hints are not owned.
// Units: frames of the source; Hz.
// Threads: one query at a time (the spectrum update step); no locking inside.

#include "Engine/analysis/FrequencyAndPitchAnalyzer.h"
#include "Engine/analysis/Tartini3.h"
#include "platform/vector/aligned_allocator.h"

#include <memory>

class PitchDataSource;
class WaveViewModelDataSource;
struct PitchResult;

namespace Options {
class AnalyzerData;
}

class PitchProbe
{
public:
    PitchProbe();
    ~PitchProbe();
    PitchProbe(const PitchProbe&) = delete;
    PitchProbe& operator=(const PitchProbe&) = delete;

    /// Configures the filter from `settings` at the source's rate and the analyzer from a copy of
    /// them prepared for pitch (window function 8, 8192 points, a window twice the pitch block).
    /// pitchHints (may be null) gives the pitch of the slice at a frame as the filter's hint.
    void configure(WaveViewModelDataSource* source, const Options::AnalyzerData& settings, PitchDataSource* pitchHints);

    /// The pitch in Hz at centreFrame, or 0.
    double pitchAtFrame(int centreFrame);
    /// The filter's full result written to `result`; true when its pitch is above 0. Before
    /// configure: false and nothing written.
    bool pitchAtFrameInto(int centreFrame, PitchResult& result);

    FrequencyAndPitchAnalyzer& getAnalyzer() { return analyzer; }

private:
    WaveViewModelDataSource* source = nullptr; // not owned
    PitchDataSource* pitchHints = nullptr;     // not owned
    aligned_vector<float> samples;
    std::unique_ptr<tartini::Tartini3> pitchFilter;
    FrequencyAndPitchAnalyzer analyzer;
};
