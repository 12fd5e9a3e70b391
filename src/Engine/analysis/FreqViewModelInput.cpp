#include "Engine/analysis/FreqViewModelInput.h"

#include "Engine/analysis/AnalyzerDisplayMode.h"
#include "Engine/analysis/ColumnArithmetic.h"
#include "Engine/analysis/ReticuleSyncStates.h"

#include <algorithm>
#include <cmath>
#include <utility>

using ColumnArithmetic::roundToInt;

bool FreqViewModelInput::ReticuleSyncState::isFrameInView(const FreqViewModelInput& input, int frame) const
{
    const std::int64_t first = std::int64_t(input.hop) * input.visibleColumnRange.start;
    const std::int64_t end = std::int64_t(input.hop) * input.visibleColumnRange.end;
    return first <= frame && frame < end;
}

FreqViewModelInput::FreqViewModelInput()
{
    displayMode = AnalyzerDisplayMode::get(1);
    reticuleSyncState = ReticuleSyncStates::get(0);
}

void FreqViewModelInput::assignMerged(const FreqViewModelInput& other)
{
    if (this == &other)
        return;
    const int level = std::min(dirtyLevel, other.dirtyLevel);
    const bool changed = analysisChanged || other.analysisChanged;
    const bool reset = resetRequested || other.resetRequested;
    const double span = visibleFrameSpan;
    const double centre = centreFrame;
    const double perFrame = pixelsPerFrame;
    const double perPixel = framesPerPixel;
    const double centreX = centrePixel;
    *this = other;
    dirtyLevel = level;
    analysisChanged = changed;
    resetRequested = reset;
    visibleFrameSpan = span;
    centreFrame = centre;
    pixelsPerFrame = perFrame;
    framesPerPixel = perPixel;
    centrePixel = centreX;
}

void FreqViewModelInput::markDirty(int level)
{
    dirtyLevel = std::min(dirtyLevel, level);
}

void FreqViewModelInput::clearDirty()
{
    dirtyLevel = 8;
    analysisChanged = false;
    resetRequested = false;
}

void FreqViewModelInput::reset()
{
    firstColumn = 0;
    totalColumns = 0;
    totalFrames = 0;
    markDirty(1);
    resetRequested = true;
}

void FreqViewModelInput::setWidth(int pixels)
{
    pixels = std::max(pixels, 0);
    if (pixels == width)
        return;
    width = pixels;
    analysisChanged = true;
    markDirty(2);
    displayMode->refit(*this);
}

void FreqViewModelInput::setWindow(int frames, int bins)
{
    windowSize = std::min(frames, ColumnArithmetic::mul(bins, 2));
    binCount = bins;
    analysisChanged = true;
    markDirty(1);
}

void FreqViewModelInput::setLevelRange(double min, double max)
{
    if (min == levelRange.min && max == levelRange.max)
        return;
    levelRange = {min, max};
    analysisChanged = true;
    markDirty(2);
}

bool FreqViewModelInput::forcesContinuous() const
{
    if (windowSize <= 0)
        return false;
    return std::int64_t(hop) * width / windowSize < 12;
}

void FreqViewModelInput::setHop(int frames)
{
    // A hop below 1 would divide by zero in every column computation.
    frames = std::max(frames, 1);
    if (frames == hop)
        return;
    hop = frames;
    recomputeTotalColumns();
    markDirty(1);
    analysisChanged = true;
    followContinuously = forcesContinuous() ? true : continuousPreferred;
    displayMode->markerColumn(*this);
}

void FreqViewModelInput::setTotalFrames(int frames)
{
    if (frames == totalFrames)
        return;
    totalFrames = frames;
    firstColumn = 0;
    recomputeTotalColumns();
    markDirty(3);
}

void FreqViewModelInput::setIsRecording(bool recording)
{
    if (recording == isRecording)
        return;
    isRecording = recording;
    markDirty(3);
    recomputeTotalColumns();
}

int FreqViewModelInput::getAnalysisFrameCount() const
{
    if (!isRecording)
        return totalFrames;
    const std::int64_t half = windowSize / 2;
    if (hop >= windowSize)
        return ColumnArithmetic::saturate(std::int64_t(totalFrames) + half);
    return ColumnArithmetic::saturate(std::max<std::int64_t>(0, std::int64_t(totalFrames) + hop - windowSize + half));
}

void FreqViewModelInput::recomputeTotalColumns()
{
    totalColumns = hop > 0 ? getAnalysisFrameCount() / hop : 0;
}

void FreqViewModelInput::setUseHoverCursor(bool use)
{
    useHoverCursor = use;
    if (!use) {
        spectrumPixel = -1;
        markDirty(6);
    }
}

void FreqViewModelInput::setSpectrumFrame(int frame)
{
    spectrumFrame = frame;
    spectrumPixel = frameToPixel(frame);
    markDirty(6);
}

void FreqViewModelInput::setSpectrumPixel(int x)
{
    spectrumPixel = x;
    spectrumFrame = x >= 0 ? pixelToFrame(x) : -1;
    markDirty(6);
}

int FreqViewModelInput::frameToPixel(int frame) const
{
    if (frame < 0)
        return -1;
    const int x = std::min(roundToInt((frame - centreFrame) * pixelsPerFrame + centrePixel), width);
    return x < 0 ? -1 : x;
}

int FreqViewModelInput::pixelToFrame(int x) const
{
    const int frame = roundToInt((x - centrePixel) * framesPerPixel + centreFrame);
    return std::clamp(frame, 0, std::max(totalFrames, 0));
}

int FreqViewModelInput::snapToHop(int frame) const
{
    return ColumnArithmetic::mul(hop, roundToInt(double(frame) / hop));
}

void FreqViewModelInput::setAveragingDuration(float seconds)
{
    averagingDuration = seconds;
    displayMode->markerColumn(*this);
}

void FreqViewModelInput::setPageScrolling(bool pageScrolling)
{
    continuousPreferred = !pageScrolling;
    followContinuously = continuousPreferred || forcesContinuous();
}

FrameRange FreqViewModelInput::clampColumnRange(const FrameRange& columns) const
{
    FrameRange out = columns;
    if (out.start < 0) {
        out.moveTo(0);
    } else if (std::int64_t(out.start) * hop > totalFrames) {
        const int length = out.length();
        out.start = hop > 0 ? totalFrames / hop : 0;
        out.end = ColumnArithmetic::add(out.start, length);
    }
    return out;
}

void FreqViewModelInput::setTimeRangeFromFramesSorted(int start, int end)
{
    if (start > end)
        std::swap(start, end);
    timeRange = TimeRange(start * secondsPerFrame, end * secondsPerFrame);
    displayMode->commitTimeRange(*this);
}

FrameRange FreqViewModelInput::timeRangeInFrames(const TimeRange& seconds) const
{
    return FrameRange(roundToInt(seconds.start / secondsPerFrame), roundToInt(seconds.end / secondsPerFrame));
}

void FreqViewModelInput::setFrameRange(int start, int end)
{
    setTimeRangeFromFramesSorted(start, end);
    const FrameRange columns(start / hop, end / hop);
    if (columns == visibleColumnRange && columns == pendingColumnRange)
        return;
    pendingColumnRange = clampColumnRange(columns);
    if (pendingColumnRange != visibleColumnRange)
        markDirty(3);
}

void FreqViewModelInput::setFrameRange(const FrameRange& frames)
{
    setTimeRangeFromFramesSorted(frames.start, frames.end);
    const int first = ColumnArithmetic::floorDiv(frames.start, hop);
    FrameRange columns(first, std::max(first, ColumnArithmetic::ceilDiv(frames.end, hop)));
    columns.shiftToNonNegative();
    if (columns == pendingColumnRange)
        return;
    pendingColumnRange = columns;
    markDirty(3);
}

FrameRange FreqViewModelInput::getFrameRange() const
{
    return FrameRange(ColumnArithmetic::mul(hop, pendingColumnRange.start),
                      ColumnArithmetic::mul(hop, pendingColumnRange.end));
}

void FreqViewModelInput::setVisibleColumns(int columns, int centre)
{
    columns = std::max(columns, 1);
    // The session sizes the panes in columns, one per pixel: the width follows even when the
    // column count stays. A new width sizes the spectrogram's ring anew, as setWidth does.
    if (columns != width) {
        width = columns;
        analysisChanged = true;
        markDirty(2);
    }
    if (columns == visibleColumns)
        return;
    visibleColumns = columns;
    const int first = std::max(centre / hop - columns / 2, 0);
    pendingColumnRange = FrameRange(first, ColumnArithmetic::add(first, columns));
    markDirty(2);
}

int FreqViewModelInput::setFrameRangeFromView(const FrameRange& frames)
{
    setTimeRangeFromFramesSorted(frames.start, frames.end);
    FrameRange columns(frames.start / hop, frames.end / hop);
    columns.shiftToNonNegative();
    pendingColumnRange = columns;
    markDirty(3);
    return pendingColumnRange.end;
}

bool FreqViewModelInput::setColumnRange(const FrameRange& columns)
{
    pendingColumnRange = clampColumnRange(columns);
    if (pendingColumnRange == visibleColumnRange)
        return false;
    markDirty(3);
    return true;
}

void FreqViewModelInput::setTimeRangeFromFrames(const FrameRange& frames)
{
    setTimeRangeFromFramesSorted(frames.start, frames.end);
}

void FreqViewModelInput::refit()
{
    if (width != 0 && timeRange.end > timeRange.start)
        displayMode->fitTimeRange(*this);
}

void FreqViewModelInput::fitFrameRange(const FrameRange& frames)
{
    if (width == 0 || frames.start == frames.end)
        return;
    setTimeRangeFromFramesSorted(frames.start, frames.end);
    displayMode->fitTimeRange(*this);
}

void FreqViewModelInput::setSpectrogramTimeRange(const FrameRange& frames)
{
    setTimeRangeFromFramesSorted(frames.start, frames.end);
    spectrogramTimeRange = timeRange;
}

void FreqViewModelInput::applyPendingRange(int* widthOut, double* framesPerPixelOut)
{
    visibleColumnRange = pendingColumnRange;
    appliedHop = hop;
    followedFile = nullptr;
    const double a = double(hop) * visibleColumnRange.start;
    const double b = double(hop) * visibleColumnRange.end;
    visibleFrameSpan = b - a;
    centreFrame = (a + b) / 2.0;
    centrePixel = width / 2.0;
    pixelsPerFrame = visibleFrameSpan != 0.0 ? width / visibleFrameSpan : 0.0;
    framesPerPixel = width != 0 ? visibleFrameSpan / width : 0.0;
    if (widthOut)
        *widthOut = width;
    if (framesPerPixelOut)
        *framesPerPixelOut = framesPerPixel;
}

void FreqViewModelInput::getPageAt(int frame, FrameRange* page, FrameRange* nextPage) const
{
    const std::int64_t length = std::int64_t(visibleColumnRange.length()) * hop;
    FrameRange here(frame, frame);
    FrameRange next = here;
    // An empty view has no pages: the frame alone.
    if (length > 0) {
        const std::int64_t k = ColumnArithmetic::floorDiv(frame, length);
        here = FrameRange(ColumnArithmetic::saturate(k * length), ColumnArithmetic::saturate((k + 1) * length));
        next = FrameRange(ColumnArithmetic::saturate((k + 1) * length), ColumnArithmetic::saturate((k + 2) * length));
    }
    if (page)
        *page = here;
    if (nextPage)
        *nextPage = next;
}

bool FreqViewModelInput::setDisplayMode(int mode, int frame)
{
    const AnalyzerDisplayMode* next = AnalyzerDisplayMode::get(mode);
    if (next == displayMode) {
        displayMode->resetColumnCount(*this);
        if (width != 0 && timeRange.end > timeRange.start)
            displayMode->fitTimeRange(*this);
        return false;
    }
    const AnalyzerDisplayMode* previous = displayMode;
    displayMode = next;
    markDirty(2);
    resetRequested = true;
    const bool inView = reticuleSyncState->isFrameInView(*this, frame);
    next->enter(*this, previous, inView, frame);
    visibleColumnRange = pendingColumnRange;
    return true;
}

void FreqViewModelInput::setRangeFrozen(bool frozen)
{
    reticuleSyncState = ReticuleSyncStates::get(frozen ? 1 : 0);
}

bool FreqViewModelInput::isRangeFrozen() const
{
    return reticuleSyncState == ReticuleSyncStates::get(1);
}

void FreqViewModelInput::syncReticuleFrame(int frame)
{
    reticuleSyncState->syncReticuleFrame(*this, frame);
}

void FreqViewModelInput::syncReticuleColumn(int frame)
{
    reticuleSyncState->syncReticuleColumn(*this, frame);
}

void FreqViewModelInput::requestCenterOnFrame(int frame)
{
    const int column = (width % 2 != 0) ? frame / hop : roundToInt(double(frame) / hop);
    if (column - pendingColumnRange.start != width / 2) {
        followLock = 0;
        reticuleFrame = frame;
    }
}
