#pragma once
// VibratoAnalysis: the vibrato of a pitch track. It derives a running mean pitch (RunningMean), the
// deviation of the pitch from it, the times at which the deviation crosses zero, and the vibrato
// cycles with their rate and extent.
//
// A crossing closes a half-wave. It counts when the half-wave's extreme pitch lies at least
// minExtent cents from the mean and the half period is longer than half the minimum period; a
// cycle is recorded from the third counted crossing of a segment on, at the time of the crossing
// before: rate = slicesPerSecond / (the last two half periods), extent = half the interval between
// the last two extreme pitches (cents). A change of more than maxMeanStep cents between the pitch
// two crossings back and now, an unvoiced slice or a pitch jump ends the segment: a cycle record
// of rate 0 and extent 0 marks the break.
//
// Units: times are fractional slice positions of the track (slicesPerSecond converts them);
// rates in Hz, extents and steps in cents, pitch in Hz. The outputs cover the slices up to
// sliceCount - delay: the last `delay` slices wait for more pitch.
// Threads: main thread (inside the pitch cache, under its write lock for changes).

#include "Engine/analysis/RunningMean.h"
#include "Engine/analysis/VibratoScanState.h"
#include "core/FrameRange.h"

#include <memory>
#include <vector>

class PitchTrack;

namespace Options {
class VibratoDisplaySettings;
}

class VibratoAnalysis
{
public:
    VibratoAnalysis();
    ~VibratoAnalysis();

    /// Unless forced, nothing when slicesPerSecond and the four settings (meanInterval,
    /// peakThreshold, minimumPeriod, maxMeanStep) are unchanged; otherwise stores them and clears
    /// every output.
    void configure(const Options::VibratoDisplaySettings& settings, bool force, double slicesPerSecond);
    /// Clears every output, keeping the settings.
    void clear();
    /// Drops the scan state, empties the mean's window (its size kept) and lets the means go on at
    /// slice `count` (0 also empties them).
    void restart(int count);
    /// Sets the means of the range to 0 when they reach its end.
    void zeroMeans(const FrameRange& range);
    /// Full analysis of the first `count` slices.
    void analyzeAll(const PitchTrack& track, int count);
    /// Continues the analysis from slice `from` (from 0: a full analysis) over `count` slices.
    void analyzeFrom(const PitchTrack& track, int count, int from);
    /// Room for the outputs of a track of `trackSlices` slices that grows by `newSlices` without an
    /// allocation; when there is too little, room for `stepSlices` more at once (see reserveAhead).
    /// Every output has at most one entry per slice.
    void reserveAhead(int trackSlices, int newSlices, int stepSlices);

    // ---- outputs ----
    int getSliceCount() const { return sliceCount; }
    const std::vector<float>& getMeans() const { return runningMean.means; }
    const std::vector<float>& getDeviation() const { return deviation; }
    const std::vector<double>& getCrossings() const { return crossings; }
    const std::vector<double>& getCycleTimes() const { return cycleTimes; }
    const std::vector<double>& getCycleRates() const { return cycleRates; }
    const std::vector<double>& getCycleExtents() const { return cycleExtents; }
    const RunningMean& getRunningMean() const { return runningMean; }
    double getSlicesPerSecond() const { return slicesPerSecond; }

private:
    void scan(const PitchTrack& track, int count, int from, bool full);
    void onCrossing(const PitchTrack& track, int i);
    void breakSegment(int i);
    void appendBreakAfterCycle(int i);

    double meanInterval = 0.2; ///< s
    double minExtent = 5.0;    ///< cents
    double maxRate = 40.0;     ///< Hz: 1 / minimumPeriod
    double maxMeanStep = 100.0; ///< cents
    double slicesPerSecond = 0.0;
    double secondsPerSlice = 0.0;
    int sliceCount = 0;
    RunningMean runningMean;
    std::unique_ptr<VibratoScanState> state;
    std::vector<float> deviation;
    // Crossing history: the two previous crossing times, extremum times and extreme pitches.
    double t0 = 0.0;
    double t1 = 0.0;
    double extremumTime0 = 0.0;
    double extremumTime1 = 0.0;
    double e0 = 0.0;
    double e1 = 0.0;
    std::vector<double> crossings;
    std::vector<double> cycleTimes;
    std::vector<double> cycleRates;
    std::vector<double> cycleExtents;
};
