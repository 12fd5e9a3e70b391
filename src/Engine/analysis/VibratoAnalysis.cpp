#include "Engine/analysis/VibratoAnalysis.h"

#include "Engine/analysis/PitchTrack.h"
#include "Engine/settings/VibratoDisplaySettings.h"
#include "core/ReserveAhead.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace VibratoAnalysisImpl {

double cents(double ratio)
{
    return 1200.0 * std::log2(ratio);
}

} // namespace VibratoAnalysisImpl

VibratoAnalysis::VibratoAnalysis() = default;
VibratoAnalysis::~VibratoAnalysis() = default;

void VibratoAnalysis::configure(const Options::VibratoDisplaySettings& settings, bool force, double newSlicesPerSecond)
{
    const double newMaxRate = 1.0 / settings.minimumPeriod;
    if (!force && newSlicesPerSecond == slicesPerSecond && settings.meanInterval == meanInterval
        && settings.peakThreshold == minExtent && newMaxRate == maxRate && settings.maxMeanStep == maxMeanStep)
        return;
    meanInterval = settings.meanInterval;
    minExtent = settings.peakThreshold;
    maxRate = newMaxRate;
    maxMeanStep = settings.maxMeanStep;
    slicesPerSecond = newSlicesPerSecond;
    secondsPerSlice = newSlicesPerSecond != 0.0 ? 1.0 / newSlicesPerSecond : 0.0;
    clear();
}

void VibratoAnalysis::clear()
{
    sliceCount = 0;
    t0 = t1 = 0.0;
    extremumTime0 = extremumTime1 = 0.0;
    e0 = e1 = 0.0;
    runningMean.emptyWindow();
    runningMean.means.clear();
    runningMean.nextMean = 0;
    state.reset();
    deviation.clear();
    crossings.clear();
    cycleTimes.clear();
    cycleRates.clear();
    cycleExtents.clear();
}

void VibratoAnalysis::restart(int count)
{
    state.reset();
    runningMean.emptyWindow();
    runningMean.nextMean = count;
    if (count == 0)
        runningMean.means.clear();
}

void VibratoAnalysis::zeroMeans(const FrameRange& range)
{
    std::vector<float>& means = runningMean.means;
    if (range.isEmpty() || range.start < 0 || static_cast<int>(means.size()) < range.end)
        return;
    std::fill(means.begin() + range.start, means.begin() + range.end, 0.0f);
}

void VibratoAnalysis::analyzeAll(const PitchTrack& track, int count)
{
    state = std::make_unique<VibratoScanState>();
    state->track = &track;
    scan(track, count, 0, true);
}

void VibratoAnalysis::analyzeFrom(const PitchTrack& track, int count, int from)
{
    if (from <= 0) {
        analyzeAll(track, count);
        return;
    }
    if (!state) {
        state = std::make_unique<VibratoScanState>();
        state->deviationWritten = from;
        state->position = from;
    }
    state->track = &track;
    scan(track, count, from, false);
}

void VibratoAnalysis::reserveAhead(int trackSlices, int newSlices, int stepSlices)
{
    const size_t slices = static_cast<size_t>(std::max(trackSlices, 0)) + static_cast<size_t>(std::max(newSlices, 0));
    const size_t more = static_cast<size_t>(std::max(newSlices, 0));
    const size_t step = static_cast<size_t>(std::max(stepSlices, 0));
    ::reserveAhead(runningMean.means, slices, step);
    ::reserveAhead(deviation, slices, step);
    // A crossing, a cycle or a break is recorded at most once per slice.
    ::reserveAhead(crossings, crossings.size() + more, step);
    ::reserveAhead(cycleTimes, cycleTimes.size() + more, step);
    ::reserveAhead(cycleRates, cycleRates.size() + more, step);
    ::reserveAhead(cycleExtents, cycleExtents.size() + more, step);
}

void VibratoAnalysis::scan(const PitchTrack& track, int count, int from, bool full)
{
    if (full) {
        clear();
        state = std::make_unique<VibratoScanState>();
        state->track = &track;
        runningMean.configure(std::max(static_cast<int>(std::round(meanInterval * slicesPerSecond)), 1));
    }
    sliceCount = count;
    state->count = count;
    const int trackSize = std::min(track.size(), static_cast<int>(track.centStep.size()));
    runningMean.update(track.pitch.data(), track.centStep.data(), trackSize, count, from);

    const int n = std::min(count, trackSize);
    const int delay = runningMean.delay;
    if (n < 2 || n <= delay)
        return;
    const int end = n - delay;

    deviation.resize(static_cast<size_t>(track.size()), 0.0f);
    const std::vector<float>& means = runningMean.means;
    const int written = state->deviationWritten;
    const int upTo = std::min(runningMean.nextMean, trackSize);
    if (upTo <= written)
        return;
    for (int k = written; k < upTo; ++k)
        deviation[static_cast<size_t>(k)] = track.pitch[static_cast<size_t>(k)] - means[static_cast<size_t>(k)];
    state->deviationWritten = upTo;

    VibratoScanState& s = *state;
    const int stop = std::min(end, upTo);
    for (int i = s.position; i < stop; ++i) {
        const double pitch = track.pitch[static_cast<size_t>(i)];
        const double d = deviation[static_cast<size_t>(i)];
        if (means[static_cast<size_t>(i)] == 0.0f) {
            // No mean here (unvoiced, or just after a jump): the segment ends.
            appendBreakAfterCycle(i);
            s.lastIndex = -1;
            s.segmentCrossings = 0;
            t0 = t1 = 0.0;
            s.sign = 0;
        } else if (d > 0.0) {
            if (s.sign != 2) {
                onCrossing(track, i);
                s.sign = 2;
                s.pitchExtremum = DBL_MIN;
                s.deviationExtremum = DBL_MIN;
                s.deviationExtremumSlice = 0;
            }
            if (pitch > s.pitchExtremum) {
                s.pitchExtremum = pitch;
                s.pitchExtremumSlice = i;
            }
            if (d > s.deviationExtremum) {
                s.deviationExtremum = d;
                s.deviationExtremumSlice = i;
            }
            s.lastIndex = i;
        } else if (d < 0.0) {
            if (s.sign != 1) {
                onCrossing(track, i);
                s.sign = 1;
                s.pitchExtremum = DBL_MAX;
                s.deviationExtremum = DBL_MAX;
                s.deviationExtremumSlice = 0;
            }
            if (pitch < s.pitchExtremum) {
                s.pitchExtremum = pitch;
                s.pitchExtremumSlice = i;
            }
            if (d < s.deviationExtremum) {
                s.deviationExtremum = d;
                s.deviationExtremumSlice = i;
            }
            s.lastIndex = i;
        } else if (d == 0.0 && s.sign != 0) {
            s.lastIndex = i;
        }
    }
    s.position = std::max(s.position, stop);
}

void VibratoAnalysis::appendBreakAfterCycle(int i)
{
    if (!cycleRates.empty() && cycleRates.back() > 0.0) {
        cycleTimes.push_back(i);
        cycleRates.push_back(0.0);
        cycleExtents.push_back(0.0);
    }
}

void VibratoAnalysis::breakSegment(int i)
{
    appendBreakAfterCycle(i);
    state->lastIndex = -1;
    state->segmentCrossings = 0;
}

void VibratoAnalysis::onCrossing(const PitchTrack& track, int i)
{
    VibratoScanState& s = *state;
    const int last = s.lastIndex;
    if (last < 0)
        return;
    const double dLast = deviation[static_cast<size_t>(last)];
    const double dNow = deviation[static_cast<size_t>(i)];
    const double slope = (dNow - dLast) / (i - last);
    if (slope == 0.0)
        return;
    const double t = last - dLast / slope;
    if (t == 0.0)
        return;
    // A half period of at most half the minimum period is no vibrato.
    if (t1 > 0.0 && slicesPerSecond / (2.0 * (t - t1)) >= maxRate)
        return;

    // The extremum's time, refined by a parabola through the deviation around it.
    const int k = s.deviationExtremumSlice;
    double extremumTime = k;
    if (k > 0 && k < sliceCount) {
        const double a = deviation[static_cast<size_t>(k) - 1];
        const double b = deviation[static_cast<size_t>(k)];
        const double c = deviation[static_cast<size_t>(k) + 1];
        const double curve = a + c - 2.0 * b;
        if (curve != 0.0)
            extremumTime = k + (a - c) / (2.0 * curve);
    }

    // The extreme pitch, refined the same way.
    const int j = s.pitchExtremumSlice;
    double extremePitch = 0.0;
    if (j > 0 && j < sliceCount && j + 1 < track.size()) {
        const double a = track.pitch[static_cast<size_t>(j) - 1];
        const double b = track.pitch[static_cast<size_t>(j)];
        const double c = track.pitch[static_cast<size_t>(j) + 1];
        const double curve = a + c - 2.0 * b;
        extremePitch = curve != 0.0 ? b - (a - c) * (a - c) / (8.0 * curve) : b;
    } else if (j == 0 && track.size() > 0) {
        extremePitch = track.pitch[0];
    }

    const std::vector<float>& means = runningMean.means;
    const double mean = j >= 0 && j < static_cast<int>(means.size()) ? means[static_cast<size_t>(j)] : 0.0;
    const double halfWaveExtent = extremePitch > 0.0 && mean > 0.0
        ? std::fabs(VibratoAnalysisImpl::cents(extremePitch / mean))
        : 0.0;
    if (halfWaveExtent < minExtent)
        return;

    crossings.push_back(t);
    ++s.segmentCrossings;
    if (t0 > 0.0 && t1 > t0) {
        const double before = track.pitch[static_cast<size_t>(std::lround(t0))];
        const double now = track.pitch[static_cast<size_t>(i)];
        if (std::fabs(VibratoAnalysisImpl::cents(before / now)) > maxMeanStep) {
            breakSegment(i);
        } else {
            cycleTimes.push_back(t1);
            cycleRates.push_back(slicesPerSecond / (t - t0));
            cycleExtents.push_back(extremePitch > 0.0 && e1 > 0.0
                                       ? std::fabs(VibratoAnalysisImpl::cents(e1 / extremePitch)) / 2.0
                                       : 0.0);
        }
    }
    t0 = t1;
    t1 = t;
    extremumTime0 = extremumTime1;
    extremumTime1 = extremumTime;
    e0 = e1;
    e1 = extremePitch;
}
