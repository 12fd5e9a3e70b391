#include "Engine/audio/LevelStatistics.h"

#include <algorithm>
#include <cmath>

LevelStatistics::LevelStatistics() = default;

LevelStatistics::BlockResult LevelStatistics::addBlock(float minimum, float maximum)
{
    BlockResult result;
    float average = 0.0f;
    float held = 0.0f;
    {
        std::lock_guard<std::mutex> lock(writerMutex);
        blockMinimum = minimum;
        blockMaximum = maximum;
        const float peak = std::max(std::fabs(blockMinimum), std::fabs(blockMaximum));
        peakHold.push(peak);
        sum = sum - window[static_cast<std::size_t>(index)] + peak;
        window[static_cast<std::size_t>(index)] = peak;
        if (++index == windowLength)
            index = 0;
        if (count < windowLength)
            ++count;
        result.peak = peak;
        result.sum = sum;
        average = count < 1 ? 0.0f : static_cast<float>(sum / count);
        held = peakHold.maximum();
    }
    publishedAverage.store(average, std::memory_order_release);
    publishedPeak.store(held, std::memory_order_release);
    return result;
}
