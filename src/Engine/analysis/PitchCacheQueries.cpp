// PitchCache: the queries (pitch at a frame, pitch and mean, median, the slices behind a range).
#include "Engine/analysis/PitchCache.h"
#include "Engine/generator/Median.h"


#include <algorithm>
#include <cmath>

double PitchCache::slicePosition(int frame) const
{
    return (static_cast<double>(frame) + windowLength / 2) * inverseHop;
}

double PitchCache::interpolatedPitch(int frame) const
{
    const int count = track.size();
    const double p = slicePosition(frame);
    const double fi = std::floor(p);
    if (!(fi >= halfWindowSlices) || fi >= count)
        return 0.0;
    const int i = static_cast<int>(fi);
    const double t = p - fi;
    const std::vector<float>& pitch = track.pitch;
    if (i + 1 >= count)
        return std::max(static_cast<double>(pitch[static_cast<size_t>(i)]), 0.0);
    if (i < static_cast<int>(track.centStep.size()) && track.centStep[static_cast<size_t>(i)] > kJumpLimit) {
        // Across a discontinuity the nearer slice stands as it is.
        return std::max(static_cast<double>(pitch[static_cast<size_t>(t < 0.5 ? i : i + 1)]), 0.0);
    }
    const double p0 = i > 0 ? pitch[static_cast<size_t>(i) - 1] : 0.0;
    const double p1 = pitch[static_cast<size_t>(i)];
    const double p2 = pitch[static_cast<size_t>(i) + 1];
    const double p3 = i + 2 < count ? pitch[static_cast<size_t>(i) + 2] : 0.0;
    double value = 0.0;
    if (i > 0 && i + 2 < count && p0 > 0.0 && p1 > 0.0 && p2 > 0.0 && p3 > 0.0) {
        // Catmull-Rom through the four slices around the frame.
        value = p1
            + t * ((p2 - p0) / 2.0 + t * ((p0 - 2.5 * p1 + 2.0 * p2 - 0.5 * p3) + t * (1.5 * (p1 - p2) + (p3 - p0) / 2.0)));
    } else if (p1 > 0.0 && p2 > 0.0) {
        value = p1 + t * (p2 - p1);
    } else if (p1 > 0.0) {
        value = p1;
    } else if (p2 > 0.0) {
        value = p2;
    }
    return std::max(value, 0.0);
}

double PitchCache::getPitchAtFrame(int frame)
{
    std::shared_lock<std::shared_mutex> locker(lock);
    return interpolatedPitch(frame);
}

double PitchCache::getSlicePitchAtFrame(int frame)
{
    std::shared_lock<std::shared_mutex> locker(lock);
    const double fi = std::floor(slicePosition(frame));
    if (!(fi >= halfWindowSlices) || fi >= track.size())
        return 0.0;
    return track.pitch[static_cast<size_t>(fi)];
}

int PitchCache::getPitchWindowSize()
{
    std::shared_lock<std::shared_mutex> locker(lock);
    return pitchWindowSize;
}

bool PitchCache::getPitchAndMeanAtFrame(int frame, double* pitchOut, double* meanOut)
{
    const double p = slicePosition(frame);
    const double fi = std::floor(p);
    const double fj = std::ceil(p);
    const std::vector<float>& means = vibrato.getMeans();
    if (!(fi >= 0.0) || !(fj < track.size()) || !(fj < static_cast<double>(means.size())))
        return false;
    const int i = static_cast<int>(fi);
    const int j = static_cast<int>(fj);
    const auto blend = [&](const std::vector<float>& values) {
        const double vi = i < static_cast<int>(values.size()) ? values[static_cast<size_t>(i)] : 0.0;
        const double vj = values[static_cast<size_t>(j)];
        if (vi > 0.0 && vj > 0.0 && j != i)
            return vi + (vj - vi) * (p - i);
        if (!(vi > 0.0))
            return vj > 0.0 ? vj : 0.0;
        return vi;
    };
    const double pitch = blend(track.pitch);
    if (pitchOut)
        *pitchOut = pitch;
    if (meanOut)
        *meanOut = blend(means);
    return pitch > 0.0;
}

double PitchCache::getMedianPitch(const FrameRange& range)
{
    if (range == medianRange && medianResult >= 0.0)
        return medianResult;
    PitchRangeMapping mapping;
    mapFrameRange(range, 1, &mapping, false);
    const std::vector<float>& pitch = track.pitch;
    const std::vector<float>& jumps = track.centStep;
    const int end = std::min({mapping.endSlice, track.size(), static_cast<int>(jumps.size())});
    medianScratch.clear();

    int k = std::max(mapping.firstSlice, 0);
    while (k + 1 < end && !(pitch[static_cast<size_t>(k)] >= 1.0f))
        ++k;
    if (k + 1 < end) {
        // Only runs of two or more voiced slices without a jump count: lone slices are noise.
        int runStart = k;
        int runLength = 1;
        for (int j = k + 1; j < end; ++j) {
            const float now = pitch[static_cast<size_t>(j)];
            const float before = pitch[static_cast<size_t>(j) - 1];
            if (now > 1.0f && before > 1.0f && jumps[static_cast<size_t>(j)] < kJumpLimit && runLength > 0) {
                if (runLength == 1)
                    medianScratch.push_back(pitch[static_cast<size_t>(runStart)]);
                medianScratch.push_back(now);
                ++runLength;
            } else if (now > 1.0f) {
                runStart = j;
                runLength = 1;
            } else {
                runLength = 0;
            }
        }
    }
    medianResult = median(medianScratch);
    medianRange = range;
    return medianResult;
}

void PitchCache::mapFrameRange(const FrameRange& range, int widthFrames, PitchRangeMapping* mapping, bool outer)
{
    if (!mapping)
        return;
    const int count = track.size();
    if (mapping->frameRange == range && mapping->sliceCount == count)
        return;
    mapping->frameRange = range;
    mapping->sliceCount = count;
    mapping->startSeconds = range.start * inverseSampleRate;
    mapping->endSeconds = range.end * inverseSampleRate;
    mapping->sliceStep = std::max(hop > 0 ? widthFrames / hop : 0, 2) - 1;
    const double f = (windowLength / 2 + static_cast<double>(range.start)) * inverseHop;
    const double g = (windowLength / 2 + static_cast<double>(range.end)) * inverseHop;
    const auto toInt = [](double x) { return static_cast<int>(std::clamp(x, -2147483648.0, 2147483647.0)); };
    int first = 0;
    int end = 0;
    if (outer) {
        first = std::max(toInt(std::floor(f)), 0);
        end = toInt(std::ceil(g)) + 1;
    } else {
        first = std::max(toInt(std::ceil(f)), 0);
        end = toInt(std::floor(g)) + 1;
    }
    mapping->firstSlice = first;
    mapping->endSlice = std::max(std::min(end, count), 0);
    const double span = g - f;
    const double centre = (f + g) / 2.0;
    mapping->sliceSpan = span;
    mapping->sliceCentre = centre;
    mapping->twoOverSpan = span != 0.0 ? 2.0 / span : 0.0;
    mapping->halfSpan = span / 2.0;
    mapping->zero = 0.0;
    mapping->span = span;
    mapping->centre = centre;
    const double spanSeconds = mapping->endSeconds - mapping->startSeconds;
    mapping->secondsPerSlice = spanSeconds != 0.0 && span != 0.0 ? spanSeconds / span : 0.0;
    mapping->slicesPerSecond = span != 0.0 && spanSeconds != 0.0 ? span / spanSeconds : 0.0;
    mapping->centreSeconds = (mapping->startSeconds + mapping->endSeconds) / 2.0;
    const std::vector<double>& cycles = vibrato.getCycleTimes();
    const auto at = std::lower_bound(cycles.begin(), cycles.end(), static_cast<double>(first));
    const int k = static_cast<int>(at - cycles.begin());
    mapping->vibratoCycleIndex = std::max(k, 1) - 1;
}
