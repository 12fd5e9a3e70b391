#include "Engine/analysis/RangeModel.h"

#include "Engine/settings/NoteMath.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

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

void RangeModel::updateRanges(FrameRange oldRange, FrameRange oldBounds, bool full)
{
    if (full) {
        oldValidRange = FrameRange();
        shift = 0;
        invalidRange0 = columnRange;
        invalidRange1 = FrameRange();
        ringOffset = 0;
    } else {
        previousStart = oldRange.start;
        oldValidRange = FrameRange();
        shift = 0;
        invalidRange0 = FrameRange();
        invalidRange1 = FrameRange();
        bool hasRun = false;
        if (oldRange != columnRange) {
            oldValidRange = oldRange.intersected(columnRange);
            if (!oldValidRange.isEmpty()) {
                shift = oldRange.start - columnRange.start;
                const FrameRange before(columnRange.start, oldValidRange.start);
                const FrameRange after(oldValidRange.end, columnRange.end);
                FrameRange* slot = &invalidRange0;
                for (const FrameRange& part : {before, after})
                    if (!part.isEmpty()) {
                        *slot = part;
                        slot = &invalidRange1;
                        hasRun = true;
                    }
            } else {
                invalidRange0 = columnRange;
                hasRun = true;
            }
        }
        // The data's extent changed: its new columns (or those it lost) must be computed too.
        if (oldBounds != validBounds) {
            FrameRange* free = hasRun ? &invalidRange1 : &invalidRange0;
            if (validBounds.end < oldBounds.end) {
                *free = FrameRange(std::min(fileColumns.end, oldBounds.end), std::max(fileColumns.end, oldBounds.end));
            } else {
                const FrameRange grown(std::max(oldBounds.end, validBounds.start), validBounds.end);
                const FrameRange front(validBounds.start, std::min(oldBounds.start, validBounds.end));
                for (const FrameRange& part : {front, grown}) {
                    if (part.isEmpty())
                        continue;
                    *free = part;
                    if (free == &invalidRange1)
                        break;
                    free = &invalidRange1;
                }
            }
        }
        if (!oldValidRange.isEmpty() && shift != 0) {
            if (std::abs(shift) < ringSize)
                ringOffset = ((ringOffset - shift) % ringSize + ringSize) % ringSize;
            else
                ringOffset = 0;
        }
    }

    // Runs inside the visible columns, sorted, merged where they meet, inside the file.
    std::vector<FrameRange> runs;
    for (const FrameRange& run : {invalidRange0, invalidRange1}) {
        const FrameRange inside = run.intersected(columnRange);
        if (!inside.isEmpty())
            runs.push_back(inside);
    }
    std::sort(runs.begin(), runs.end());
    if (runs.size() == 2 && runs[0].mergeWith(runs[1]))
        runs.pop_back();
    invalidRange0 = runs.size() > 0 ? runs[0].intersected(fileColumns) : FrameRange();
    invalidRange1 = runs.size() > 1 ? runs[1].intersected(fileColumns) : FrameRange();
}

FrameRange RangeModel::getInvalidRange(int index) const
{
    if (index == 0 && wholeRangeInvalid)
        return columnRange.intersected(fileColumns);
    if (index == 0)
        return invalidRange0;
    return index == 1 ? invalidRange1 : FrameRange();
}

void RangeModel::setSelection(bool enabled, FrameRange frames, double framesPerColumn)
{
    if (!enabled || framesPerColumn <= 0.0) {
        selectionColumns = FrameRange();
        selectionPositions[0] = selectionPositions[1] = 0.0;
        return;
    }
    if (frames.isEmpty()) {
        selectionColumns = frames;
        return;
    }
    const int c0 = columnRange.start;
    selectionColumns = FrameRange(NoteMath::roundToInt(frames.start / framesPerColumn) - c0,
                                  NoteMath::roundToInt(frames.end / framesPerColumn) - c0);
    selectionPositions[0] = frames.start / framesPerColumn - c0;
    selectionPositions[1] = frames.end / framesPerColumn - c0;
}
