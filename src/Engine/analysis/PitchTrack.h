#pragma once
// PitchTrack: the pitch store of the pitch cache (one in the cache, one in each pitch worker):
// three float sequences with one entry per pitch slice -- the pitch, the pitch floored at 0.1 Hz,
// and centStep, the absolute jump in cents from the slice before (entry 0 stays 0) -- and the
// operations that derive the cent steps and run the vibrato analysis over them.
//
// Units: pitch in Hz (0 = no pitch); cent steps in cents, 1200 log2 of the ratio.
// Threads: no lock; the pitch cache serialises its use.

#include "core/FrameRange.h"

#include <vector>

class PitchTrack
{
public:
    /// 1200 / ln 2 rounded to single precision: cents per natural-log unit of a frequency ratio.
    static constexpr float centsPerNeper = 1731.2340f;
    /// A pitch below this (no pitch included) counts as this many Hz in the cent steps.
    static constexpr float pitchFloor = 0.1f;

    /// When clear, all three sequences are emptied first; then pitch and centStep hold n entries
    /// (new ones 0); the floored pitch keeps its size until the next cent-step computation.
    void resize(int n, bool clear);
    /// Pitch of slices [first, end) set to 0, only when first < length and end <= length.
    void zeroRange(int first, int end);
    /// Floored pitch and cent steps from slice max(start, 0) on (the caller passes start < length).
    void computeCentSteps(int start);
    /// The same over the slices of `range` within [0, length).
    void computeCentStepsInRange(const FrameRange& range);
    /// The cent step at the first slice a of each range (0 < a < length of centStep), from the
    /// pitch in double precision: the seams between separately computed ranges.
    void updateCentStepsAt(const std::vector<FrameRange>& ranges);

    /// Configures the vibrato analysis (forced) and runs it over the whole track with the cent
    /// steps as jumps. `range` is carried for the caller's bookkeeping.
    template <class Vibrato, class Settings>
    void analyzeAll(Vibrato& vibrato, const Settings& settings, int count, const FrameRange& range,
                    double slicesPerSecond)
    {
        (void)range;
        vibrato.configure(settings, true, slicesPerSecond);
        vibrato.analyzeAll(*this, centStep, count);
    }
    /// Configures the vibrato analysis (not forced) and continues it from slice `from`.
    template <class Vibrato, class Settings>
    void analyzeIncremental(Vibrato& vibrato, const Settings& settings, int count, int from, double slicesPerSecond)
    {
        vibrato.configure(settings, false, slicesPerSecond);
        vibrato.analyzeFrom(*this, centStep, count, from);
    }

    int size() const { return static_cast<int>(pitch.size()); }

    std::vector<float> pitch;
    std::vector<float> floored;
    std::vector<float> centStep;

private:
    /// Floored pitch over [first, end), cent steps over [first + 1, end).
    void computeSteps(int first, int end);
};
