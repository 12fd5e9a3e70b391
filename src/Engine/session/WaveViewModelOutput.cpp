#include "Engine/session/WaveViewModelOutput.h"

#include "Engine/session/ViewRange.h"
#include "Engine/session/WaveViewData.h"
#include "Engine/settings/NoteMath.h"

#include <algorithm>
#include <cmath>

WaveViewModelOutput::WaveViewModelOutput(WaveViewData* source_, int channel_) : source(source_), channel(channel_) {}

int WaveViewModelOutput::slotOf(int column) const
{
    if (ringSize <= 0)
        return -1;
    return ((column - columnRange.start + ringOffset) % ringSize + ringSize) % ringSize;
}

void WaveViewModelOutput::setRange(const ViewRange& v)
{
    hasSpectrogram = v.hasSpectrogram;
    if (static_cast<int>(ring.size()) != v.width) {
        ring.resize(static_cast<size_t>(std::max(v.width, 0)));
        std::fill(ring.begin(), ring.end(), WaveColumnSummary());
        setRingSize(static_cast<int>(ring.size()));
        wholeRangeInvalid = true;
        invalidate();
    }
    if (v.reserveMargins != reserveMargins) {
        wholeRangeInvalid = true;
        invalidate();
        reserveMargins = v.reserveMargins;
    }
    const FrameRange oldRange = columnRange;
    const FrameRange oldBounds = validBounds;
    const double previousFramesPerColumn = framesPerColumn;

    const double span = double(v.range.end) - v.range.start;
    const double g = v.extent > 0 ? span / v.extent : 0.0;
    columnMode = g > sampleModeMaxFrames;
    // Fractional frames per column are kept in sample mode unless the range follows the
    // frequency view's columns.
    framesPerColumn = (v.alignedToColumns || columnMode) ? std::ceil(g) : g;
    if (framesPerColumn <= 0.0) {
        columnRange = FrameRange();
        fileColumns = FrameRange();
        return;
    }
    columns = NoteMath::truncToInt(span / framesPerColumn);
    const int first = NoteMath::truncToInt(v.range.start / framesPerColumn);
    columnRange = FrameRange(first, first + columns);
    const int frames = source ? source->getFrameCount() : 0;
    fileColumns = FrameRange(0, NoteMath::truncToInt(frames / framesPerColumn));
    validBounds = fileColumns;
    if (columns <= 0)
        return;

    wholeRangeInvalid = v.level <= 0;
    if (v.level <= 0 || framesPerColumn != std::trunc(previousFramesPerColumn) || oldRange.length() != columns)
        invalidateAll = true;
    updateRanges(oldRange, oldBounds, invalidateAll);
    columnRange.intersectInto(fileColumns, &dataColumns);

    const double margin = reserveMargins ? ViewRange::scaleLabelMargin() : 0.0;
    const int f0 = NoteMath::roundToInt(first * framesPerColumn);
    const int f1 = NoteMath::roundToInt(columnRange.end * framesPerColumn);
    frameSpan = double(f1) - f0;
    centreFrame = (double(f0) + f1) / 2.0;
    centrePixel = (2.0 * margin + columns) / 2.0;
    pixelsPerFrame = frameSpan != 0.0 ? columns / frameSpan : 0.0;
    framesPerPixel = columns != 0 ? frameSpan / columns : 0.0;
}

void WaveViewModelOutput::update()
{
    if (!source || source->getFrameCount() == 0 || columns <= 0)
        return;
    if (!columnMode) {
        const int f0 = NoteMath::roundToInt(columnRange.start * framesPerColumn);
        const int f1 = NoteMath::roundToInt(columnRange.end * framesPerColumn);
        source->readChannelRange(FrameRange(f0, f1), values, channel);
        return;
    }
    const WaveViewData::RingState state{ringSize, ringOffset};
    bool filled = false;
    for (int i = 0; i < 2; ++i) {
        const FrameRange pending = getInvalidRange(i);
        if (!pending.isEmpty()) {
            source->fillColumns(static_cast<int>(framesPerColumn), pending, columnRange.start, ring, state, channel);
            filled = true;
        }
    }
    // The columns past the file's end are silence. After an edit that shortened the file they
    // would still hold the records of the audio that was there, and the smoothing below would
    // lend the loudest of them to the last column drawn.
    if (filled)
        for (int c = std::max(dataColumns.end, columnRange.start); c < columnRange.end; ++c) {
            const int slot = slotOf(c);
            if (slot >= 0 && slot < static_cast<int>(ring.size()))
                ring[static_cast<size_t>(slot)] = WaveColumnSummary();
        }

    const size_t n = ring.size();
    size_t touching = 0;
    for (const WaveColumnSummary& record : ring)
        if (record.max >= 0.0f && record.min <= 0.0f)
            ++touching;
    lineMode = n > 0 && double(touching) / double(n) < lineModeZeroShare;
    if (lineMode) {
        const size_t k = std::min(static_cast<size_t>(std::max(dataColumns.length(), 0)), n);
        values.resize(k);
        for (size_t i = 0; i < k; ++i) {
            const WaveColumnSummary& record = ring[(static_cast<size_t>(ringOffset) + i) % n];
            const float p = std::max(std::fabs(record.max), std::fabs(record.min));
            values[i] = record.max > 0.0f ? p : -p;
        }
        return;
    }
    smoothEnvelope();
}

void WaveViewModelOutput::smoothEnvelope()
{
    const size_t n = ring.size();
    if (n < 3)
        return;
    auto at = [this, n](size_t i) -> WaveColumnSummary& { return ring[(static_cast<size_t>(ringOffset) + i) % n]; };
    for (size_t i : {size_t(0), n - 1}) {
        WaveColumnSummary& record = at(i);
        record.smoothedMax = record.max;
        record.smoothedMin = record.min;
        record.smoothedRms = record.rms;
    }
    for (size_t i = 1; i + 1 < n; ++i) {
        const WaveColumnSummary& prev = at(i - 1);
        const WaveColumnSummary& next = at(i + 1);
        WaveColumnSummary& own = at(i);
        own.smoothedMax = std::max({prev.max, own.max, next.max});
        own.smoothedMin = std::min({prev.min, own.min, next.min});
        own.smoothedRms = (0.25f * prev.rms + 0.5f * own.rms) + 0.25f * next.rms;
    }
}

void WaveViewModelOutput::resetTracks()
{
    std::fill(ring.begin(), ring.end(), WaveColumnSummary());
    wholeRangeInvalid = true;
    invalidate();
}
