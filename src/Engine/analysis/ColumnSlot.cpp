#include "Engine/analysis/ColumnSlot.h"

#include "Engine/analysis/ColumnArithmetic.h"
#include "Engine/analysis/SpectrogramColumnSettings.h"

#include <algorithm>
#include <cmath>

ColumnSlot::ColumnSlot(int slotId) : id(slotId)
{
    context.rowMap = &rowMap;
}

int ColumnSlot::valuesPerColumn() const
{
    return rowMap.getFixedCount() > 0 ? rowMap.getFixedCount() : rowMap.getPointCount();
}

void ColumnSlot::reset(const SpectrogramColumnSettings& settings)
{
    segmentCount = 0;
    updated = false;
    fullRefresh = false;
    ringOffset = 0;
    settingsWord = settings.width;
    rowMap.setup(settings.pixelRows, settings.bins, std::trunc(settings.sampleRate), settings.axis,
                 settings.fixedValuesPerColumn, settings.extraPerColumn);
    appliedGeneration = requestedGeneration;
    const int values = valuesPerColumn();
    for (ColumnSegment& segment : segments)
        segment.reuse(values, rowMap.getExtraCount(), false, segment.capacity);
    context.rowMap = &rowMap;
}

void ColumnSlot::clearPending()
{
    segmentCount = 0;
    ringOffset = 0;
    updated = false;
    fullRefresh = false;
}

int ColumnSlot::takeSegment(bool preallocate)
{
    const int values = valuesPerColumn();
    const int extraValues = rowMap.getExtraCount();
    if (segmentCount < static_cast<int>(segments.size()))
        segments[std::size_t(segmentCount)].reuse(values, extraValues, preallocate, segmentCapacity);
    else
        segments.emplace_back(values, extraValues, preallocate, segmentCapacity);
    return segmentCount++;
}

int ColumnSlot::prependColumns(int index, FrameRange range)
{
    int last = index;
    range = segments[std::size_t(index)].prepend(range);
    while (!range.isEmpty()) {
        int next = -1;
        for (int i = 0; i < segmentCount; ++i) {
            if (segments[std::size_t(i)].isEmpty()) {
                next = i;
                break;
            }
        }
        if (next < 0)
            next = takeSegment(true);
        range = segments[std::size_t(next)].prepend(range);
        last = next;
    }
    return last;
}

int ColumnSlot::addColumns(const FrameRange& range, bool forward)
{
    if (range.isEmpty())
        return -1;
    if (forward) {
        int index = -1;
        for (int i = 0; i < segmentCount && index < 0; ++i) {
            const ColumnSegment& s = segments[std::size_t(i)];
            if (!s.isEmpty() && s.end == range.start)
                index = i;
        }
        for (int i = 0; i < segmentCount && index < 0; ++i) {
            if (segments[std::size_t(i)].isEmpty())
                index = i;
        }
        if (index < 0)
            index = takeSegment(false);
        segments[std::size_t(index)].append(range);
        return index;
    }
    int index = -1;
    for (int i = 0; i < segmentCount && index < 0; ++i) {
        const ColumnSegment& s = segments[std::size_t(i)];
        if (!s.isEmpty() && s.first == range.end)
            index = i;
    }
    for (int i = 0; i < segmentCount && index < 0; ++i) {
        if (segments[std::size_t(i)].isEmpty())
            index = i;
    }
    if (index < 0)
        index = takeSegment(true);
    return prependColumns(index, range);
}

float* ColumnSlot::columnData(int column, float** extraOut)
{
    for (int i = 0; i < segmentCount; ++i) {
        ColumnSegment& s = segments[std::size_t(i)];
        if (s.holds(column)) {
            if (extraOut)
                *extraOut = rowMap.getExtraCount() > 0 ? s.columnExtra(column) : nullptr;
            return s.columnValues(column);
        }
    }
    if (extraOut)
        *extraOut = nullptr;
    return nullptr;
}

const float* ColumnSlot::columnData(int column) const
{
    return const_cast<ColumnSlot*>(this)->columnData(column);
}

void ColumnSlot::clipToRange(const FrameRange& range)
{
    validRange = range;
    for (ColumnSegment& segment : segments)
        segment.clipToRange(range);
}

FrameRange ColumnSlot::frameRangeToColumns(const FrameRange& frames) const
{
    if (hop <= 0)
        return FrameRange();
    const int origin = columnRange.start;
    return FrameRange(ColumnArithmetic::roundToInt(double(frames.start) / hop) - origin,
                      ColumnArithmetic::roundToInt(double(frames.end) / hop) - origin);
}

std::pair<double, double> ColumnSlot::frameRangeToColumnPositions(const FrameRange& frames) const
{
    if (hop <= 0)
        return {0.0, 0.0};
    const double origin = columnRange.start;
    return {double(frames.start) / hop - origin, double(frames.end) / hop - origin};
}

int ColumnSlot::ringPosition(int column) const
{
    if (ringSize <= 0)
        return -1;
    const std::int64_t place = std::int64_t(ringOffset) + column - columnRange.start;
    const std::int64_t wrapped = place % ringSize;
    return static_cast<int>(wrapped < 0 ? wrapped + ringSize : wrapped);
}
