#include "core/SortedSearch.h"

#include <algorithm>

int lowerBoundIndex(const std::vector<double>& values, double x)
{
    if (values.empty())
        return 0;
    const auto it = std::lower_bound(values.begin(), values.end(), x);
    if (it == values.end())
        return static_cast<int>(values.size()) - 1;
    return static_cast<int>(it - values.begin());
}

int findNearestIndex(const std::vector<double>& values, double x)
{
    const int i = lowerBoundIndex(values, x);
    if (i == 0 || values[static_cast<size_t>(i)] < x)
        return i; // at the front, or past the last element
    const double below = x - values[static_cast<size_t>(i) - 1];
    const double above = values[static_cast<size_t>(i)] - x;
    return above <= below ? i : i - 1;
}

void insertSorted(std::vector<int>& values, int v)
{
    const auto it = std::lower_bound(values.begin(), values.end(), v);
    if (it == values.end() || *it != v)
        values.insert(it, v);
}
