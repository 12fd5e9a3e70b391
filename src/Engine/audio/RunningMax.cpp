#include "Engine/audio/RunningMax.h"

#include <algorithm>

RunningMax::RunningMax(int size)
    : values(static_cast<std::size_t>(std::max(size, 1)), 0.0f)
{
}

void RunningMax::reset(int size)
{
    values.assign(static_cast<std::size_t>(std::max(size, 1)), 0.0f);
    writeIndex = 0;
    maxIndex = 0;
}

void RunningMax::push(float value)
{
    const size_t at = static_cast<std::size_t>(writeIndex);
    // Compare with the maximum as it stood before the write: when the place written is the
    // maximum itself, its old value decides whether the maximum must be searched again.
    const float oldMaximum = values[static_cast<std::size_t>(maxIndex)];
    values[at] = value;
    if (!(oldMaximum > value)) {
        maxIndex = writeIndex;
    } else if (maxIndex == writeIndex) {
        // The maximum just left the ring: find the largest remaining value, the first of equals.
        maxIndex = static_cast<int>(std::max_element(values.begin(), values.end()) - values.begin());
    }
    if (++writeIndex == static_cast<int>(values.size()))
        writeIndex = 0;
}
