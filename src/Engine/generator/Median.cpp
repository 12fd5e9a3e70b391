#include "Engine/generator/Median.h"

#include <algorithm>

double median(std::vector<float>& values)
{
    const std::size_t count = values.size();
    if (count == 0)
        return 0.0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(count / 2);
    std::nth_element(values.begin(), middle, values.end());
    if (count % 2 == 1)
        return *middle;
    // After the selection everything before the middle is not greater than it: the largest of
    // those is the element that sorts just below the middle.
    const float below = *std::max_element(values.begin(), middle);
    const float sum = below + *middle;
    return static_cast<double>(sum) * 0.5;
}
