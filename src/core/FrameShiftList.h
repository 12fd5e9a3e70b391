#pragma once
// FrameShiftList: the file store's record of insertions, as (position, shift) pairs sorted by
// position + shift. A pair says that frames from `position` of the older version now lie `shift`
// frames later. Built only through addInsertion. A plain value: one thread at a time.

#include "core/FrameRange.h"

#include <cstdint>
#include <utility>
#include <vector>

class FrameShiftList : public std::vector<std::pair<int32_t, int32_t>>
{
public:
    using std::vector<std::pair<int32_t, int32_t>>::vector;

    /// Records that range.end - range.start frames were inserted at range.start into a stretch of
    /// *length frames: *length grows by that count; when the insertion lies inside the old length,
    /// every pair at or after the insertion point gets the count added to its shift (a new pair
    /// is inserted first where no pair marks that point).
    static void addInsertion(int32_t* length, const FrameRange& range,
                             std::vector<std::pair<int32_t, int32_t>>& shifts);
};
