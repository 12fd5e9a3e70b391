#include "Engine/analysis/RangeModel.h"

#include "Engine/analysis/ColumnArithmetic.h"
#include "core/FrameRangeList.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

RangeModel::RangeModel() = default;
RangeModel::~RangeModel() = default;

void RangeModel::clearChanges()
{
    invalidateAll = false;
    wholeRangeInvalid = false;
    oldValidRange = FrameRange();
    shift = 0;
    invalidRange0 = FrameRange();
    invalidRange1 = FrameRange();
}

void RangeModel::invalidate()
{
    invalidateAll = true;
    oldValidRange = FrameRange();
    shift = 0;
    invalidRange0 = columnRange;
    invalidRange1 = FrameRange();
}

void RangeModel::updateRanges(const FrameRange& oldRange, const FrameRange& oldBounds, bool full)
{
    if (full) {
        oldValidRange = FrameRange();
        shift = 0;
        invalidRange0 = columnRange;
        invalidRange1 = FrameRange();
        ringOffset = 0;
        normalizeRuns();
        return;
    }

    // The view moved: the columns that scrolled in are invalid, the overlap stays valid.
    previousStart = oldRange.start;
    oldValidRange = FrameRange();
    shift = 0;
    invalidRange0 = FrameRange();
    invalidRange1 = FrameRange();
    bool haveRun = false;
    if (oldRange != columnRange) {
        oldRange.splitAgainst(columnRange, oldValidRange, shift, invalidRange0, invalidRange1);
        haveRun = true;
    }

    // The file changed length: shorter -> the columns past the new end; longer (or moved) -> the
    // columns the old bounds did not cover.
    if (oldBounds != validBounds) {
        if (validBounds.end < oldBounds.end) {
            const FrameRange gone(std::min(fileColumns.end, oldBounds.end), std::max(fileColumns.end, oldBounds.end));
            if (!haveRun || invalidRange0.isEmpty())
                invalidRange0 = gone;
            else
                invalidRange1 = gone;
        } else if (!haveRun) {
            oldBounds.splitAgainst(validBounds, oldValidRange, shift, invalidRange0, invalidRange1);
        } else {
            FrameRange inter;
            int unused = 0;
            FrameRange first;
            FrameRange second;
            oldBounds.splitAgainst(validBounds, inter, unused, first, second);
            invalidRange1 = first;
        }
    }

    // The painter's ring turns with the picture; after a jump it starts again at 0.
    if (!oldValidRange.isEmpty() && shift != 0) {
        if (ringSize > 0 && std::abs(std::int64_t(shift)) < ringSize) {
            const int turned = static_cast<int>((std::int64_t(ringOffset) - shift) % ringSize);
            ringOffset = turned < 0 ? turned + ringSize : turned;
        } else {
            ringOffset = 0;
        }
    } else if (oldValidRange.isEmpty() && oldRange != columnRange) {
        ringOffset = 0;
    }
    if (ringSize <= 0 || ringOffset < 0 || ringOffset >= ringSize)
        ringOffset = 0;
    normalizeRuns();
}

void RangeModel::normalizeRuns()
{
    FrameRange runs[2] = {invalidRange0.intersected(columnRange), invalidRange1.intersected(columnRange)};
    FrameRangeList::normalize(runs, 2);
    invalidRange0 = runs[0].intersected(fileColumns);
    invalidRange1 = runs[1].intersected(fileColumns);
    if (invalidRange0.isEmpty()) {
        invalidRange0 = invalidRange1;
        invalidRange1 = FrameRange();
    }
}

FrameRange RangeModel::getOldValidRange() const
{
    return wholeRangeInvalid ? FrameRange() : oldValidRange;
}

int RangeModel::getShift() const
{
    return wholeRangeInvalid ? 0 : shift;
}

int RangeModel::getPreviousStart() const
{
    return wholeRangeInvalid ? 0 : previousStart;
}

FrameRange RangeModel::getInvalidRange(int index) const
{
    if (index == 0 && wholeRangeInvalid)
        return columnRange.intersected(fileColumns);
    if (index == 0)
        return invalidRange0;
    if (index == 1)
        return invalidRange1;
    return FrameRange();
}

void RangeModel::setSelection(bool enabled, const FrameRange& frames, int hop)
{
    if (!enabled || hop <= 0) {
        selectionColumns = FrameRange();
        selectionPositions = {0.0, 0.0};
        return;
    }
    if (frames.isEmpty()) {
        selectionColumns = frames;
        selectionPositions = {double(frames.start), double(frames.end)};
        return;
    }
    const int c0 = columnRange.start;
    selectionColumns = FrameRange(ColumnArithmetic::roundToInt(double(frames.start) / hop) - c0,
                                  ColumnArithmetic::roundToInt(double(frames.end) / hop) - c0);
    selectionPositions = {double(frames.start) / hop - c0, double(frames.end) / hop - c0};
}

void RangeModel::setRingSize(int n)
{
    ringSize = std::max(n, 0);
    ringOffset = 0;
}

void RangeModel::dump() const
{
    std::printf("OldValidRange: %d, %d  InvalidRange0: %d, %d  InvalidRange1: %d, %d\n", oldValidRange.start,
                oldValidRange.end, invalidRange0.start, invalidRange0.end, invalidRange1.start, invalidRange1.end);
    std::fflush(stdout);
}
