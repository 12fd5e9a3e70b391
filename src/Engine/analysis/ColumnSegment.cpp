#include "Engine/analysis/ColumnSegment.h"

#include <algorithm>
#include <cstddef>

ColumnSegment::ColumnSegment(int values, int extraValues, bool preallocate, int columns)
{
    reuse(values, extraValues, preallocate, columns);
}

void ColumnSegment::resizeColumns(int columns)
{
    columns = std::max(columns, 0);
    values.resize(std::size_t(columns) * std::size_t(std::max(valuesPerColumn, 0)));
    extra.resize(std::size_t(columns) * std::size_t(std::max(extraPerColumn, 0)));
}

void ColumnSegment::reuse(int values_, int extra_, bool preallocate, int columns)
{
    valuesPerColumn = std::max(values_, 0);
    extraPerColumn = std::max(extra_, 0);
    capacity = std::max(columns, 1);
    first = 0;
    end = 0;
    if (preallocate) {
        values.assign(std::size_t(capacity) * std::size_t(valuesPerColumn), 0.0f);
        extra.assign(std::size_t(capacity) * std::size_t(extraPerColumn), 0.0f);
        lead = capacity;
    } else {
        values.clear();
        extra.clear();
        lead = 0;
    }
}

void ColumnSegment::append(const FrameRange& r)
{
    if (isEmpty()) {
        first = r.start;
        lead = 0;
    }
    end = r.end;
    resizeColumns(lead + end - first);
}

FrameRange ColumnSegment::prepend(const FrameRange& r)
{
    if (isEmpty()) {
        resizeColumns(capacity);
        lead = capacity;
        end = r.end;
        first = r.end;
    }
    const int taken = std::min(r.length(), lead);
    lead -= taken;
    first = r.end - taken;
    return r.start < first ? FrameRange(r.start, first) : FrameRange();
}

void ColumnSegment::clipToRange(const FrameRange& valid)
{
    const int newFirst = std::max(first, valid.start);
    const int newEnd = std::min(end, valid.end);
    if (newFirst >= newEnd) {
        first = 0;
        end = 0;
        lead = 0;
        resizeColumns(0);
        return;
    }
    if (newFirst > first) {
        // Columns cut off the front keep their places: the survivors stay where they are.
        lead += newFirst - first;
        first = newFirst;
        end = newEnd;
        return;
    }
    end = newEnd;
    resizeColumns(lead + end - first);
}

float* ColumnSegment::columnValues(int column)
{
    if (!holds(column) || valuesPerColumn <= 0)
        return nullptr;
    return values.data() + std::size_t(column - first + lead) * std::size_t(valuesPerColumn);
}

const float* ColumnSegment::columnValues(int column) const
{
    return const_cast<ColumnSegment*>(this)->columnValues(column);
}

float* ColumnSegment::columnExtra(int column)
{
    if (!holds(column) || extraPerColumn <= 0)
        return nullptr;
    return extra.data() + std::size_t(column - first + lead) * std::size_t(extraPerColumn);
}
