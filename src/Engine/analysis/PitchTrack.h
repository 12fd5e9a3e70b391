#pragma once
// PitchTrack: the pitch store of the pitch cache and of each of its workers. Three float sequences,
// one entry per pitch slice:
//   pitch     Hz, 0 where there is no pitch
//   floored   the pitch, at least 0.1 Hz (kept for the logarithms of the cent steps and the views)
//   centStep  |1200 log2(floored[k] / floored[k-1])|, the jump in cents into slice k; entry 0 is 0
// and the operations that derive the cent steps and run the vibrato analysis over them.
//
// floored follows pitch only through the cent-step computations: resize() leaves its length as it
// was, so read it only after computeCentSteps (or computeCentStepsInRange) covered the slices.
//
// Threads: no lock of its own; the pitch cache serialises its use (its track under its read-write
// lock, a worker's track on that worker's thread).

#include "core/FrameRange.h"

#include <vector>

class VibratoAnalysis;

namespace Options {
class VibratoDisplaySettings;
}

class PitchTrack
{
public:
    /// 1200 / ln 2 as the single-precision cent steps use it.
    static constexpr float centsPerNeper = 1731.2340f;
    /// Pitch values below this count as this for the logarithms.
    static constexpr float pitchFloor = 0.1f;

    int size() const { return static_cast<int>(pitch.size()); }

    /// With clear, all three sequences are emptied first; then pitch and centStep hold n entries
    /// (new ones 0). floored keeps its length until the next cent-step computation.
    void resize(int n, bool clear);
    /// Room for `newSlices` more slices in all three sequences without an allocation; when there is
    /// too little, room for `stepSlices` more at once (see reserveAhead).
    void reserveAhead(int newSlices, int stepSlices);
    /// pitch[first .. end) = 0, only when first < size() and end <= size().
    void zeroRange(int first, int end);
    /// floored[k] for k in [max(start, 0), size()) and the cent steps of the slices after the first
    /// of those (floored and centStep resized to size() first).
    void computeCentSteps(int start);
    /// The same over range [first, end) intersected with [0, size()): floored over the range, the
    /// cent steps from its second slice on (nothing more when fewer than two slices remain).
    void computeCentStepsInRange(const FrameRange& range);
    /// centStep at the start slice a of each range (0 < a < size of centStep), computed in double
    /// from pitch: the seams between ranges that were computed separately.
    void updateCentStepsAt(const std::vector<FrameRange>& ranges);

    /// Configures the analysis (forced) and runs it over the first `count` slices.
    void analyzeAll(VibratoAnalysis& vibrato, const Options::VibratoDisplaySettings& settings, int count,
                    double slicesPerSecond) const;
    /// Configures the analysis (unforced: its outputs stay when nothing changed) and continues it
    /// from slice `from` over the first `count` slices.
    void analyzeIncremental(VibratoAnalysis& vibrato, const Options::VibratoDisplaySettings& settings, int count,
                            int from, double slicesPerSecond) const;

    std::vector<float> pitch;
    std::vector<float> floored;
    std::vector<float> centStep;

private:
    void centStepsOver(int first, int end);
};
