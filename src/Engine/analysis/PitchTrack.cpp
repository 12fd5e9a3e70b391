#include "Engine/analysis/PitchTrack.h"

#include "platform/vector/VectorMath.h"
#include "platform/vector/VectorOps.h"

#include <algorithm>
#include <cmath>

void PitchTrack::resize(int n, bool clear)
{
    if (clear) {
        pitch.clear();
        floored.clear();
        centStep.clear();
    }
    n = std::max(n, 0);
    pitch.resize(std::size_t(n), 0.0f);
    centStep.resize(std::size_t(n), 0.0f);
}

void PitchTrack::zeroRange(int first, int end)
{
    const int length = size();
    if (first < 0 || first >= length || end > length || first >= end)
        return;
    std::fill(pitch.begin() + first, pitch.begin() + end, 0.0f);
}

void PitchTrack::computeSteps(int first, int end)
{
    vec::thresholdLT(pitch.data() + first, floored.data() + first, end - first, pitchFloor);
    const int count = end - first - 1;
    if (count <= 0)
        return;
    float* steps = centStep.data() + first + 1;
    // centStep[k] = |cents(floored[k] / floored[k - 1])|
    vec::div(floored.data() + first + 1, floored.data() + first, steps, count);
    vec::ln(steps, count);
    vec::mulC(steps, centsPerNeper, count);
    vec::abs(steps, count);
}

void PitchTrack::computeCentSteps(int start)
{
    const int n = size();
    const int s = std::max(start, 0);
    floored.resize(std::size_t(n));
    centStep.resize(std::size_t(n));
    if (s >= n)
        return;
    computeSteps(s, n);
}

void PitchTrack::computeCentStepsInRange(const FrameRange& range)
{
    const int n = size();
    floored.resize(std::size_t(n));
    centStep.resize(std::size_t(n));
    const FrameRange r = range.intersected(FrameRange(0, n));
    if (r.length() < 2)
        return;
    computeSteps(r.start, r.end);
}

void PitchTrack::updateCentStepsAt(const std::vector<FrameRange>& ranges)
{
    const int length = static_cast<int>(std::min(centStep.size(), pitch.size()));
    for (const FrameRange& range : ranges) {
        const int a = range.start;
        if (a <= 0 || a >= length)
            continue;
        const double before = std::max(double(pitch[std::size_t(a - 1)]), 0.1);
        const double here = std::max(double(pitch[std::size_t(a)]), 0.1);
        centStep[std::size_t(a)] = static_cast<float>(std::fabs(1200.0 / std::log(2.0) * std::log(before / here)));
    }
}
