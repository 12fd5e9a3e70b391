#include "Engine/analysis/PitchTrack.h"

#include "Engine/analysis/VibratoAnalysis.h"
#include "core/ReserveAhead.h"

#include <algorithm>
#include <cmath>

void PitchTrack::resize(int n, bool clear)
{
    if (clear) {
        pitch.clear();
        floored.clear();
        centStep.clear();
    }
    const size_t count = static_cast<size_t>(std::max(n, 0));
    pitch.resize(count, 0.0f);
    centStep.resize(count, 0.0f);
}

void PitchTrack::reserveAhead(int newSlices, int stepSlices)
{
    const size_t needed = pitch.size() + static_cast<size_t>(std::max(newSlices, 0));
    const size_t step = static_cast<size_t>(std::max(stepSlices, 0));
    ::reserveAhead(pitch, needed, step);
    ::reserveAhead(floored, needed, step);
    ::reserveAhead(centStep, needed, step);
}

void PitchTrack::zeroRange(int first, int end)
{
    if (first < 0 || first >= size() || end > size() || first >= end)
        return;
    std::fill(pitch.begin() + first, pitch.begin() + end, 0.0f);
}

void PitchTrack::centStepsOver(int first, int end)
{
    for (int k = first; k < end; ++k)
        floored[static_cast<size_t>(k)] = std::max(pitch[static_cast<size_t>(k)], pitchFloor);
    for (int k = first + 1; k < end; ++k) {
        const float ratio = floored[static_cast<size_t>(k)] / floored[static_cast<size_t>(k) - 1];
        centStep[static_cast<size_t>(k)] = std::fabs(centsPerNeper * std::log(ratio));
    }
}

void PitchTrack::computeCentSteps(int start)
{
    const int n = size();
    floored.resize(static_cast<size_t>(n), pitchFloor);
    centStep.resize(static_cast<size_t>(n), 0.0f);
    const int s = std::max(start, 0);
    if (s >= n)
        return;
    centStepsOver(s, n);
}

void PitchTrack::computeCentStepsInRange(const FrameRange& range)
{
    const int n = size();
    floored.resize(static_cast<size_t>(n), pitchFloor);
    centStep.resize(static_cast<size_t>(n), 0.0f);
    const FrameRange inside = range.intersected(FrameRange(0, n));
    if (inside.length() < 2)
        return;
    centStepsOver(inside.start, inside.end);
}

void PitchTrack::updateCentStepsAt(const std::vector<FrameRange>& ranges)
{
    const double centsPerNeperDouble = 1200.0 / std::log(2.0);
    for (const FrameRange& r : ranges) {
        const int a = r.start;
        if (a <= 0 || a >= static_cast<int>(centStep.size()) || a >= size())
            continue;
        const double before = std::max(static_cast<double>(pitch[static_cast<size_t>(a) - 1]), 0.1);
        const double at = std::max(static_cast<double>(pitch[static_cast<size_t>(a)]), 0.1);
        centStep[static_cast<size_t>(a)] = static_cast<float>(std::fabs(centsPerNeperDouble * std::log(before / at)));
    }
}

void PitchTrack::analyzeAll(VibratoAnalysis& vibrato, const Options::VibratoDisplaySettings& settings, int count,
                            double slicesPerSecond) const
{
    vibrato.configure(settings, true, slicesPerSecond);
    vibrato.analyzeAll(*this, count);
}

void PitchTrack::analyzeIncremental(VibratoAnalysis& vibrato, const Options::VibratoDisplaySettings& settings,
                                    int count, int from, double slicesPerSecond) const
{
    vibrato.configure(settings, false, slicesPerSecond);
    vibrato.analyzeFrom(*this, count, from);
}
