#include "Engine/analysis/AnalyzerDisplayMode.h"

#include "Engine/analysis/ColumnArithmetic.h"
#include "Engine/analysis/FreqViewModelInput.h"

#include <algorithm>
#include <cmath>

namespace AnalyzerDisplayModeImpl {

const AnalyzerDisplayModes::DisplaySpectrum spectrum;
const AnalyzerDisplayModes::DisplaySpectrogram spectrogram;
const AnalyzerDisplayModes::DisplaySpectrogramAndSpectrum spectrogramAndSpectrum;
const AnalyzerDisplayModes::DisplayNoAnalyzer noAnalyzer;

// The frame at the centre of a range, as the mode switch measures it.
int centreOf(const FrameRange& r)
{
    return ColumnArithmetic::roundToInt(r.start + 0.5 * r.length());
}

} // namespace AnalyzerDisplayModeImpl

using ColumnArithmetic::roundToInt;

const AnalyzerDisplayMode* AnalyzerDisplayMode::get(int mode)
{
    switch (mode) {
    case 1:
        return &AnalyzerDisplayModeImpl::spectrum;
    case 2:
        return &AnalyzerDisplayModeImpl::spectrogram;
    case 3:
        return &AnalyzerDisplayModeImpl::spectrogramAndSpectrum;
    default:
        return &AnalyzerDisplayModeImpl::noAnalyzer;
    }
}

void AnalyzerDisplayMode::refit(FreqViewModelInput& input) const
{
    input.refit();
}

void AnalyzerDisplayMode::computeHop(const FreqViewModelInput& input, int frames, int& covered, int& hop) const
{
    if (input.width > 0)
        hop = roundToInt(double(frames) / input.width);
    if (hop <= 0)
        hop = 1;
    covered = ColumnArithmetic::mul(hop, input.width);
}

void AnalyzerDisplayMode::commitTimeRange(FreqViewModelInput& input) const
{
    input.spectrogramTimeRange = input.timeRange;
}

void AnalyzerDisplayMode::fitTimeRange(FreqViewModelInput& input) const
{
    const int w = input.width;
    if (w <= 0)
        return;
    const FrameRange frames = input.timeRangeInFrames(input.timeRange);
    const std::int64_t a = frames.start;
    const std::int64_t d = std::int64_t(frames.end) - frames.start;
    std::int64_t hop = std::max<std::int64_t>(1, ColumnArithmetic::ceilDiv(d, w));
    // The range, widened to the column boundary before its start, must fit into the width.
    while (d + (a % hop) > hop * w)
        ++hop;
    const std::int64_t slack = hop * w - d;
    const int first = std::max(0, ColumnArithmetic::saturate(std::trunc(double(a / hop) - 0.5 * double(slack) / double(hop))));
    input.setHop(ColumnArithmetic::saturate(hop));
    input.setColumnRange(FrameRange(first, ColumnArithmetic::add(first, w)));
}

void AnalyzerDisplayMode::resetColumnCount(FreqViewModelInput& input) const
{
    input.visibleColumns = input.width;
}

void AnalyzerDisplayMode::enter(FreqViewModelInput& input, const AnalyzerDisplayMode* previous, bool frameInView,
                                int frame) const
{
    (void)frame;
    input.visibleColumns = input.width;
    FrameRange range = input.timeRangeInFrames(input.timeRange);
    if (previous && !previous->keepsTimeRange()) {
        // Back from the spectrum alone: the spectrogram's own time range, moved onto the column
        // shown last when the two lie apart.
        const FrameRange visible(ColumnArithmetic::mul(input.visibleColumnRange.start, input.hop),
                                 ColumnArithmetic::mul(input.visibleColumnRange.end, input.hop));
        range = input.timeRangeInFrames(input.spectrogramTimeRange);
        if (range.end < visible.start || visible.end < range.start) {
            const int shift = AnalyzerDisplayModeImpl::centreOf(visible) - AnalyzerDisplayModeImpl::centreOf(range);
            range = FrameRange(ColumnArithmetic::add(range.start, shift), ColumnArithmetic::add(range.end, shift));
        }
    }
    input.fitFrameRange(range);
    if (frameInView) {
        input.visibleColumnRange = input.pendingColumnRange;
        input.syncReticuleColumn(input.reticuleFrame);
    }
}

int AnalyzerDisplayMode::markerColumn(FreqViewModelInput& input) const
{
    const int frames = roundToInt(input.averagingDuration / input.secondsPerFrame);
    input.averagingColumns = input.hop > 0 ? frames / input.hop : 0;
    return input.averagingColumns;
}

int AnalyzerDisplayMode::followFrame(FreqViewModelInput& input, int frame) const
{
    const int h = input.hop;
    const int e = ColumnArithmetic::mul(ColumnArithmetic::ceilDiv(frame, h), h);
    const std::int64_t first = std::int64_t(input.visibleColumnRange.start) * h;
    const std::int64_t end = std::int64_t(input.visibleColumnRange.end) * h;
    if (first <= e && e < end)
        return e;
    if (input.followContinuously) {
        const int span = ColumnArithmetic::mul(input.visibleColumnRange.length(), h);
        input.setFrameRange(e - span, e);
        input.followLock = 2;
    } else {
        FrameRange page;
        FrameRange next;
        input.getPageAt(e, page, next);
        input.setFrameRangeFromView(page);
        input.followLock = 0;
    }
    return e;
}

void AnalyzerDisplayMode::centreOnFrame(FreqViewModelInput& input, int frame) const
{
    input.followCursor(frame);
}
