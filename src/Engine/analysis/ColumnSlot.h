#pragma once
// ColumnSlot: one of the five hand-over slots of a SpectrogramColumnStore. While it is the write
// slot the spectrogram update thread places the columns of its steps into it (addColumns, then the
// analyzer writes each column's values at columnData); while it is the display slot the painter
// reads those columns and the step's geometry (column range, hop, ring offset, selection). The
// columns are kept in ColumnSegments, runs of consecutive absolute column numbers.
//
// Units: columns are absolute column numbers of the file (column c covers frames from c * hop);
// ringSize and ringOffset are places of the painter's circular column buffer.
// Threads: no lock of its own. Only the thread that holds the slot's role touches it (see
// SpectrogramColumnStore); ready and free slots are touched only by the store under its lock.

#include "Engine/analysis/AnalyzerColumnContext.h"
#include "Engine/analysis/ColumnSegment.h"
#include "Engine/analysis/FrequencyRowMap.h"
#include "core/FrameRange.h"

#include <utility>
#include <vector>

struct SpectrogramColumnSettings;

class ColumnSlot
{
public:
    /// Columns per newly opened backward segment.
    static constexpr int defaultSegmentCapacity = 128;

    explicit ColumnSlot(int id = 0);
    ColumnSlot(const ColumnSlot&) = delete;
    ColumnSlot& operator=(const ColumnSlot&) = delete;

    /// Empties the slot and builds its row map from the settings (expensive: O(bins) logarithms);
    /// appliedGeneration = requestedGeneration.
    void reset(const SpectrogramColumnSettings& settings);
    /// Drops the columns of the pending step: no segments, ring offset 0, not updated, no full
    /// refresh.
    void clearPending();
    /// Places the columns [range.start, range.end) after (forward) or before the columns already
    /// held; returns the index of the segment that took the range's start, -1 for an empty range.
    int addColumns(const FrameRange& range, bool forward);
    /// The values of an absolute column (valuesPerColumn() floats), or null when no segment in use
    /// holds it. With extraOut, also the column's extra values (null without them).
    float* columnData(int column, float** extraOut = nullptr);
    const float* columnData(int column) const;
    /// validRange = range; every segment (spare ones too) is clipped to it.
    void clipToRange(const FrameRange& range);
    /// (round(start / hop) - origin, round(end / hop) - origin), origin = columnRange.start;
    /// (0, 0) while the hop is not set.
    FrameRange frameRangeToColumns(const FrameRange& frames) const;
    /// The same unrounded.
    std::pair<double, double> frameRangeToColumnPositions(const FrameRange& frames) const;

    bool hasColumns() const { return segmentCount > 0; }
    bool isStale() const { return requestedGeneration != appliedGeneration; }
    /// Values a column holds: the fixed count when set, else the row map's point count.
    int valuesPerColumn() const;
    /// The painter's ring place of an absolute column of columnRange: (ringOffset + column -
    /// columnRange.start) wrapped into [0, ringSize); -1 without a ring.
    int ringPosition(int column) const;

    int id;
    int segmentCapacity = defaultSegmentCapacity;
    FrameRange columnRange;
    FrameRange validRange;
    int hop = 0;
    float scrollFraction = 0.0f;
    int segmentCount = 0;
    /// Segments in use are [0, segmentCount); the rest are spares kept for reuse.
    std::vector<ColumnSegment> segments;
    int ringSize = 0;
    int ringOffset = 0;
    FrameRange selectionColumns;
    bool updated = false;
    int requestedGeneration = 0;
    int appliedGeneration = -1;
    bool fullRefresh = false;
    int settingsWord = 0;
    FrequencyRowMap rowMap;
    /// Handed to the analyzer for each column; rowMap points at this slot's row map.
    AnalyzerColumnContext context;

private:
    int takeSegment(bool preallocate);
    int prependColumns(int index, FrameRange range);
};
