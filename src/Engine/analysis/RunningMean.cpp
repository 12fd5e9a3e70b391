#include "Engine/analysis/RunningMean.h"

#include <algorithm>

void RunningMean::configure(int slices)
{
    size = std::max(slices, 1);
    ring.assign(static_cast<size_t>(size), 0.0);
    delay = size / 2;
    fill = 0;
    writeIndex = 0;
    sum = 0.0;
}

void RunningMean::emptyWindow()
{
    std::fill(ring.begin(), ring.end(), 0.0);
    fill = 0;
    writeIndex = 0;
    sum = 0.0;
}

void RunningMean::update(const float* pitch, const float* jumps, int trackSize, int count, int from)
{
    from = std::clamp(from, 0, std::max(trackSize, 0));
    const int end = std::min(count, trackSize);
    if (from == 0) {
        means.clear();
        nextMean = 0;
    }
    means.resize(static_cast<size_t>(std::max(trackSize, 0)), 0.0f);
    for (int j = from; j < end; ++j) {
        const float p = pitch[j];
        if (jumps[j] >= jumpLimit || p == 0.0f) {
            restartAt(j);
            continue;
        }
        sum += p - ring[static_cast<size_t>(writeIndex)];
        ring[static_cast<size_t>(writeIndex)] = p;
        writeIndex = (writeIndex + 1) % size;
        fill = std::min(fill + 1, size);
        if (j - delay == nextMean && nextMean < trackSize) {
            means[static_cast<size_t>(nextMean)] = fill == size ? static_cast<float>(sum / size) : 0.0f;
            ++nextMean;
        }
    }
}

void RunningMean::restartAt(int e)
{
    const int meanCount = static_cast<int>(means.size());
    // The slices still waiting for their mean get what the window holds up to the break.
    for (int k = nextMean; k < e && k < meanCount; ++k) {
        means[static_cast<size_t>(k)] = fill == size ? static_cast<float>(sum / size) : 0.0f;
        if (fill > 0) {
            const int oldest = (writeIndex - fill + size) % size;
            sum -= ring[static_cast<size_t>(oldest)];
            ring[static_cast<size_t>(oldest)] = 0.0;
            --fill;
        }
    }
    if (e >= 0 && e < meanCount)
        means[static_cast<size_t>(e)] = 0.0f;
    nextMean = e + 1;
    emptyWindow();
}
