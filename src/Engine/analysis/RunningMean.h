#pragma once
// RunningMean: the mean pitch of a sliding window of `size` slices, for the vibrato analysis.
// The mean of slice m is the average of the `size` slices from m - delay on (delay = size / 2), so
// it lags the newest slice by `delay`; it exists (is above 0) only while the window is filled with
// voiced slices that follow each other without a jump of 800 cents or more. An unvoiced slice or
// such a jump restarts the window; the mean of that slice is 0.
// Units: Hz; slices of the pitch track.
// Threads: belongs to its VibratoAnalysis (main thread).

#include <vector>

class RunningMean
{
public:
    static constexpr int defaultJumpLimit = 800; ///< cents

    /// A window of `slices` (at least 1) zeros; delay = slices / 2; fill, write index and sum 0.
    void configure(int slices);
    /// Empties the window (its size kept): fill, write index and sum 0, the ring zeros.
    void emptyWindow();
    /// Continues the means over the slices [from, min(count, trackSize)) of `pitch` with the jumps
    /// into them (cents). From 0 the means are emptied first; they are sized to trackSize.
    void update(const float* pitch, const float* jumps, int trackSize, int count, int from);
    /// Restarts the window at slice e (see the class comment).
    void restartAt(int e);

    int jumpLimit = defaultJumpLimit;
    int size = 1;
    int fill = 0;
    int writeIndex = 0;
    double sum = 0.0;
    std::vector<double> ring = std::vector<double>(1, 0.0);
    int delay = 0;
    /// One mean per track slice; 0 where no mean exists.
    std::vector<float> means;
    /// The first slice whose mean is not written yet.
    int nextMean = 0;
};
