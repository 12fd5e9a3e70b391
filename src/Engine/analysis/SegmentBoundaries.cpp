#include "Engine/analysis/SegmentBoundaries.h"

#include <algorithm>
#include <cmath>

void SegmentBoundaries::clear()
{
    frames.clear();
    sorted.clear();
}

void SegmentBoundaries::add(int frame)
{
    frames.push_back(frame);
}

void SegmentBoundaries::setRange(int low, int high)
{
    rangeLow = low;
    rangeHigh = high;
}

void SegmentBoundaries::rebuild()
{
    sorted = frames;
    if (rangeLow < rangeHigh) {
        sorted.push_back(rangeLow);
        sorted.push_back(rangeHigh);
    }
    std::sort(sorted.begin(), sorted.end());
    // A frame listed twice would make a boundary its own neighbour, and the window around it
    // would be zeroed on both sides of the same frame: keep each frame once.
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
}

bool SegmentBoundaries::gapFor(int low, int high, int& zeroBefore, int& zeroFrom) const
{
    if (sorted.empty())
        return false;
    const double centre = std::round((static_cast<double>(high) - low) * 0.5 + low); // half away from zero
    const int c = static_cast<int>(std::clamp(centre, -2147483648.0, 2147483647.0));

    auto it = std::lower_bound(sorted.begin(), sorted.end(), c);
    if (it == sorted.end()) {
        it = sorted.end() - 1;
    } else if (it != sorted.begin()) {
        const auto before = it - 1;
        // The nearer of the two; the later one on a tie.
        if (static_cast<long long>(c) - *before < static_cast<long long>(*it) - c)
            it = before;
    }
    const int b = *it;
    if (!(b > low && b < high))
        return false;

    zeroBefore = -1;
    zeroFrom = -1;
    if (b > c) {
        zeroFrom = b - low;
        if (it != sorted.begin() && *(it - 1) - low > 0)
            zeroBefore = *(it - 1) - low;
    } else {
        zeroBefore = b - low;
        if (it + 1 != sorted.end() && *(it + 1) < high)
            zeroFrom = *(it + 1) - low;
    }
    return true;
}
