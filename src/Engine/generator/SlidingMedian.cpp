#include "Engine/generator/SlidingMedian.h"

#include <algorithm>

void SlidingMedian::reset(int size)
{
    windowSize = std::max(size, 1);
    ring.assign(static_cast<std::size_t>(windowSize), 0.0);
    sorted.clear();
    sorted.reserve(static_cast<std::size_t>(windowSize) + 1);
    count = 0;
    writePosition = 0;
}

void SlidingMedian::removeOldest()
{
    const int slot = ((writePosition - count) % windowSize + windowSize) % windowSize;
    const double oldest = ring[static_cast<std::size_t>(slot)];
    const auto at = std::lower_bound(sorted.begin(), sorted.end(), oldest);
    if (at != sorted.end())
        sorted.erase(at);
    ring[static_cast<std::size_t>(slot)] = 0.0;
    --count;
}

void SlidingMedian::push(double value)
{
    if (static_cast<int>(sorted.size()) >= windowSize && count > 0)
        removeOldest();
    ring[static_cast<std::size_t>(writePosition)] = value;
    if (++writePosition == windowSize)
        writePosition = 0;
    sorted.insert(std::lower_bound(sorted.begin(), sorted.end(), value), value);
    if (count < windowSize)
        ++count;
}

void SlidingMedian::popOldest()
{
    if (count > 0)
        removeOldest();
}

double SlidingMedian::median() const
{
    const std::size_t c = sorted.size();
    if (c == 0)
        return 0.0;
    if (c % 2 == 1)
        return sorted[c / 2];
    return (sorted[c / 2 - 1] + sorted[c / 2]) * 0.5;
}
