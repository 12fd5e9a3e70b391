// FreqViewModelSpectrogram: reading the frames of column runs and analysing them into the slot.
#include "Engine/analysis/Analyzer.h"
#include "Engine/analysis/ColumnArithmetic.h"
#include "Engine/analysis/FreqViewModelSpectrogram.h"
#include "Engine/analysis/SegmentBoundaries.h"
#include "Engine/audio/WaveViewModelDataSource.h"
#include "platform/vector/VectorOps.h"

#include <algorithm>
#include <cmath>

int FreqViewModelSpectrogram::readRun(const FrameRange& run, int count, int offset)
{
    if (count <= 0 || windowSize <= 0)
        return 0;
    const int frames = ColumnArithmetic::saturate(runFrames(count));
    float* destination = samples.data() + offset;
    WaveViewModelDataSource* source = dataSource.load();
    const int first = ColumnArithmetic::mul(run.start, hop) - halfWindow;
    if (windowSize >= hop) {
        // The windows of overlapping (or touching) columns share their frames: one read.
        if (source)
            source->readFrames(destination, first, frames, true, false);
        else
            vec::zero(destination, frames);
        return frames;
    }
    for (int k = 0; k < count; ++k) {
        float* block = destination + std::size_t(k) * std::size_t(windowSize);
        if (source)
            source->readFrames(block, ColumnArithmetic::add(first, ColumnArithmetic::mul(k, hop)), windowSize, true, false);
        else
            vec::zero(block, windowSize);
    }
    return frames;
}

void FreqViewModelSpectrogram::analyzeRun(ColumnSlot& slot, const FrameRange& run, int count, bool forward, int offset)
{
    // Without a window there is nothing to analyse (and nothing in the buffer to read from).
    if (count <= 0 || windowSize <= 0)
        return;
    const FrameRange placed(run.start, run.start + count);
    slot.addColumns(placed, forward);
    if (slot.rowMap.getRows() <= 0 || !enabled.load() || !analyzer)
        return;
    // The reads are mixed to mono: the columns advance through mono frames.
    const int step = std::min(windowSize, hop);
    const int windows = subWindowCount();
    const float* input = samples.data() + offset;
    AnalyzerColumnContext& context = slot.context;
    for (int i = 0; i < count; ++i) {
        const int column = placed.start + i;
        // The column's real frames (for a window shorter than the hop the blocks in the buffer are
        // packed, the frames in the file are not).
        const int first = ColumnArithmetic::mul(column, hop) - halfWindow;
        context.rowMap = &slot.rowMap;
        context.columnInStep = i;
        context.column = column;
        context.window = FrameRange(first, ColumnArithmetic::add(first, windowSize));
        context.zeroBefore = -1;
        context.zeroFrom = -1;
        if (boundaries)
            boundaries->gapFor(context.window.start, context.window.end, context.zeroBefore, context.zeroFrom);
        float* extra = nullptr;
        float* destination = slot.columnData(column, &extra);
        context.extra = extra;
        if (destination) {
            analyzer->analyze(input, destination, context);
            if (windows > 1)
                addSubWindows(slot, context, destination, windows);
        }
        input += step;
    }
}

int FreqViewModelSpectrogram::subWindowCount() const
{
    if (windowSize <= 0 || hop <= windowSize)
        return 1;
    const int needed = (hop - 1) / windowSize + 1;
    return std::min(needed, maxSubWindows);
}

void FreqViewModelSpectrogram::addSubWindows(ColumnSlot& slot, AnalyzerColumnContext& context, float* destination,
                                             int windows)
{
    WaveViewModelDataSource* source = dataSource.load();
    const int values = slot.valuesPerColumn();
    if (!source || values <= 0)
        return;
    // What the analyzer may read past a window stays silent.
    const std::size_t frames = std::size_t(windowSize + analyzerOverrun());
    if (subSamples.size() < frames)
        subSamples.assign(frames, 0.0f);
    if (subValues.size() < std::size_t(values))
        subValues.assign(std::size_t(values), 0.0f);
    const int first = context.window.start;
    context.extra = nullptr; // the column's extra values stay those of its first window
    for (int k = 1; k < windows; ++k) {
        const int start = ColumnArithmetic::add(first, int(std::llround(double(k) * hop / windows)));
        source->readFrames(subSamples.data(), start, windowSize, true, false);
        context.window = FrameRange(start, ColumnArithmetic::add(start, windowSize));
        context.zeroBefore = -1;
        context.zeroFrom = -1;
        if (boundaries)
            boundaries->gapFor(context.window.start, context.window.end, context.zeroBefore, context.zeroFrom);
        analyzer->analyze(subSamples.data(), subValues.data(), context);
        for (int v = 0; v < values; ++v)
            destination[v] = std::max(destination[v], subValues[std::size_t(v)]);
    }
}

void FreqViewModelSpectrogram::computeVisible(ColumnSlot& slot, bool full)
{
    const FrameRange visible = columnRange.intersected(fileColumns);
    ringOffset = 0;
    slot.clearPending();
    if (full)
        slot.fullRefresh = true;
    if (visible.isEmpty())
        return;
    const int count = std::min({visible.length(), visibleColumns, columnRange.length()});
    readRun(visible, count, 0);
    analyzeRun(slot, visible, count, true, 0);
}

void FreqViewModelSpectrogram::computeInvalidRuns(ColumnSlot& slot, bool forward)
{
    // Never more columns than the view is wide (the buffer holds that many in two runs).
    const int limit = std::min(visibleColumns, columnRange.length());
    const int count0 = std::clamp(invalidRange0.length(), 0, std::max(limit, 0));
    const int count1 = std::clamp(invalidRange1.length(), 0, std::max(limit - count0, 0));
    secondRangeOffset = readRun(invalidRange0, count0, 0);
    readRun(invalidRange1, count1, secondRangeOffset);
    analyzeRun(slot, invalidRange0, count0, forward, 0);
    analyzeRun(slot, invalidRange1, count1, true, secondRangeOffset);
}
