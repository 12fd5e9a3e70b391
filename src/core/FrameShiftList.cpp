#include "core/FrameShiftList.h"

#include <algorithm>

void FrameShiftList::addInsertion(int32_t* length, const FrameRange& range,
                                  std::vector<std::pair<int32_t, int32_t>>& shifts)
{
    if (!length)
        return;
    const int32_t n = range.end - range.start;
    const int32_t oldLength = *length;
    *length += n;
    if (range.start >= oldLength)
        return;

    auto it = std::lower_bound(shifts.begin(), shifts.end(), range.start,
                               [](const std::pair<int32_t, int32_t>& p, int32_t at) {
                                   return p.first + p.second < at;
                               });
    const int32_t before = it == shifts.begin() ? 0 : std::prev(it)->second;
    const bool marked = it != shifts.end()
                        && (it->first + it->second == range.start || it->first == range.start - before);
    if (!marked)
        it = shifts.insert(it, {range.start - before, before});
    for (; it != shifts.end(); ++it)
        it->second += n;
}
