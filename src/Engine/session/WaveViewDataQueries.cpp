// The summary's answers: column records for the waveform panes, samples of one channel, and peaks.
#include "Engine/session/WaveViewData.h"

#include "Engine/audio/WaveViewModelDataSource.h"
#include "platform/vector/VectorOps.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace WaveViewDataQueriesDetail {

float peakDb(float max, float min)
{
    const float p = std::max(std::fabs(max), std::fabs(min));
    if (p <= 0.0f)
        return -150.0f;
    return std::clamp(20.0f * std::log10(p), -150.0f, 0.0f);
}

int32_t clampFrame(int64_t frame)
{
    return static_cast<int32_t>(std::clamp<int64_t>(frame, INT32_MIN, INT32_MAX));
}

// Column c lands in slot (c - origin + offset) modulo capacity; -1 when the ring cannot take it.
int ringSlot(int64_t column, int origin, const WaveViewData::RingState& state, size_t ringSize)
{
    if (state.capacity <= 0)
        return -1;
    int64_t slot = (column - origin + state.offset) % state.capacity;
    if (slot < 0)
        slot += state.capacity;
    return slot < static_cast<int64_t>(ringSize) ? static_cast<int>(slot) : -1;
}

} // namespace WaveViewDataQueriesDetail

using namespace WaveViewDataQueriesDetail;

void WaveViewData::fillColumns(int framesPerColumn, FrameRange columns, int originColumn,
                               std::vector<WaveColumnSummary>& ring, RingState state, int channel)
{
    if (framesPerColumn <= 0 || columns.isEmpty() || channel < 0 || channel >= getNumLanes())
        return;
    if (framesPerColumn <= blockFrames) {
        fillColumnsFromSamples(framesPerColumn, columns, originColumn, ring, state, channel);
        return;
    }
    // The coarsest level whose blocks still fit in a column: one to four blocks per column.
    int level = 0;
    while (level < numLevels - 1 && framesPerColumn > 4 * levelBlockFrames(level))
        ++level;
    fillColumnsFromLevel(level, framesPerColumn, columns, originColumn, ring, state, channel);
}

void WaveViewData::fillColumnsFromSamples(int p, FrameRange columns, int originColumn,
                                          std::vector<WaveColumnSummary>& ring, RingState state, int channel)
{
    if (static_cast<int64_t>(columns.start) * p > frameCount)
        return;
    scratch.resize(static_cast<size_t>(p) + 1);
    const int64_t count = std::min<int64_t>(columns.length(), static_cast<int64_t>(ring.size()));
    for (int64_t i = 0; i < count; ++i) {
        const int64_t c = columns.start + i;
        const int slot = ringSlot(c, originColumn, state, ring.size());
        if (slot < 0)
            continue;
        const int32_t first = clampFrame(c * p);
        readChannelFrames(scratch.data(), first, p, channel);
        WaveColumnSummary& record = ring[static_cast<size_t>(slot)];
        vec::minMax(scratch.data(), p, &record.min, &record.max);
        record.rms = static_cast<float>(std::sqrt(vec::dotProduct(scratch.data(), scratch.data(), p) / p));
        record.peakDb = peakDb(record.max, record.min);
        record.firstFrame = first;
        record.endFrame = clampFrame((c + 1) * p);
    }
}

void WaveViewData::fillColumnsFromLevel(int levelIndex, int p, FrameRange columns, int originColumn,
                                        std::vector<WaveColumnSummary>& ring, RingState state, int channel)
{
    const WaveSummaryLevel& level = channels[static_cast<size_t>(channel)].levels[static_cast<size_t>(levelIndex)];
    const int64_t b = levelBlockFrames(levelIndex);
    const int64_t count = std::min<int64_t>(columns.length(), static_cast<int64_t>(ring.size()));
    for (int64_t i = 0; i < count; ++i) {
        const int64_t c = columns.start + i;
        const int64_t f0 = c * p;
        const int64_t b0 = f0 >= 0 ? f0 / b : -((-f0 + b - 1) / b);
        const int64_t b1 = std::min<int64_t>(level.size(), (f0 + p + b - 1) / b);
        if (b1 <= b0 || b0 < 0)
            return; // no block of the level left: the columns after it stay as they were
        const int slot = ringSlot(c, originColumn, state, ring.size());
        if (slot < 0)
            continue;
        WaveColumnSummary& record = ring[static_cast<size_t>(slot)];
        const size_t from = static_cast<size_t>(b0);
        const size_t to = static_cast<size_t>(b1);
        record.max = *std::max_element(level.max.begin() + from, level.max.begin() + to);
        record.min = *std::min_element(level.min.begin() + from, level.min.begin() + to);
        // The loudest block's RMS, not one recomputed over the column.
        record.rms = *std::max_element(level.rms.begin() + from, level.rms.begin() + to);
        record.peakDb = peakDb(record.max, record.min);
        record.firstFrame = clampFrame(f0);
        record.endFrame = clampFrame(f0 + p);
    }
}

void WaveViewData::readInterleaved(float* dst, int start, int count)
{
    // Frames past the source's end (or before frame 0) are silence, whatever the source would
    // leave in the buffer there.
    const int stride = std::max(source ? source->getReadChannelCount() : 1, 1);
    const int available = start < 0 ? 0 : std::clamp(sourceFrames() - start, 0, count);
    if (available > 0)
        source->readFrames(dst, start, available, false, false);
    std::fill(dst + static_cast<size_t>(available) * stride, dst + static_cast<size_t>(count) * stride, 0.0f);
}

void WaveViewData::readChannelFrames(float* dst, int start, int count, int channel)
{
    if (count <= 0)
        return;
    if (getNumLanes() == 1) {
        const int available = start < 0 ? 0 : std::clamp(sourceFrames() - start, 0, count);
        if (available > 0)
            source->readFrames(dst, start, available, true, false);
        std::fill(dst + available, dst + count, 0.0f);
        return;
    }
    const int stride = std::max(source ? source->getReadChannelCount() : 1, 1);
    interleavedBuffer.resize(static_cast<size_t>(count) * stride);
    readInterleaved(interleavedBuffer.data(), start, count);
    const int from = std::min(std::max(channel, 0), stride - 1);
    for (int f = 0; f < count; ++f)
        dst[f] = interleavedBuffer[static_cast<size_t>(f) * stride + from];
}

void WaveViewData::readChannelRange(FrameRange range, std::vector<float>& out, int channel)
{
    out.resize(static_cast<size_t>(std::max(range.length(), 0)));
    if (!out.empty())
        readChannelFrames(out.data(), range.start, range.length(), channel);
}

float WaveViewData::getPeak()
{
    if (!peakValid) {
        peak = computeMinMax(FrameRange(0, frameCount));
        peakValid = true;
    }
    return peak;
}

float WaveViewData::computeMinMax(FrameRange range)
{
    if (range.isEmpty() || !source)
        return 0.0f;
    const int stride = std::max(source->getReadChannelCount(), 1);
    std::vector<float> chunk(static_cast<size_t>(stride) * minMaxChunkFrames);
    float result = 0.0f;
    for (int start = range.start; start < range.end; start += std::min(minMaxChunkFrames, range.end - start)) {
        const int count = std::min(minMaxChunkFrames, range.end - start);
        readInterleaved(chunk.data(), start, count);
        float low = 0.0f;
        float high = 0.0f;
        vec::minMax(chunk.data(), count * stride, &low, &high);
        result = std::max({result, std::fabs(low), std::fabs(high)});
    }
    return result;
}

float WaveViewData::computeChannelMinMax(FrameRange range, float* left, float* right)
{
    const int stride = source ? std::max(source->getReadChannelCount(), 1) : 1;
    if (stride > 2)
        return 0.0f;
    if (range.isEmpty()) {
        *left = *right = 0.0f;
        return 0.0f;
    }
    if (stride == 1) {
        *left = *right = computeMinMax(range);
        return *left;
    }
    std::vector<float> chunk(static_cast<size_t>(stride) * minMaxChunkFrames);
    float peaks[2] = {0.0f, 0.0f};
    for (int start = range.start; start < range.end; start += std::min(minMaxChunkFrames, range.end - start)) {
        const int count = std::min(minMaxChunkFrames, range.end - start);
        readInterleaved(chunk.data(), start, count);
        for (int f = 0; f < count; ++f)
            for (int c = 0; c < 2; ++c)
                peaks[c] = std::max(peaks[c], std::fabs(chunk[static_cast<size_t>(f) * 2 + c]));
    }
    *left = peaks[0];
    *right = peaks[1];
    return std::max(peaks[0], peaks[1]);
}
