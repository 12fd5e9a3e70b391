#include "Engine/analysis/FreqViewModelInput.h"

#include "Engine/analysis/AnalyzerDisplayMode.h"
#include "Engine/settings/NoteMath.h"

#include <algorithm>
#include <cmath>
#include <utility>

using NoteMath::roundToInt;

namespace FreqViewModelInputDetail {

int floorDiv(int a, int b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

int ceilDiv(int a, int b)
{
    return a >= 0 ? (a + b - 1) / b : -(-a / b);
}

} // namespace FreqViewModelInputDetail

FreqViewModelInput::FreqViewModelInput() : displayMode(AnalyzerDisplayMode::get(1)) {}

void FreqViewModelInput::clearDirty()
{
    dirtyLevel = nothingPending;
    analysisChanged = false;
    resetRequested = false;
}

void FreqViewModelInput::reset()
{
    firstColumn = 0;
    totalColumns = 0;
    totalFrames = 0;
    visibleColumnRange = FrameRange();
    pendingColumnRange = FrameRange();
    markDirty(1);
    resetRequested = true;
}

int FreqViewModelInput::getAnalysisFrameCount() const
{
    if (!isRecording)
        return totalFrames;
    if (hop >= windowSize)
        return totalFrames + windowSize / 2;
    return std::max(0, totalFrames + hop - windowSize + windowSize / 2);
}

void FreqViewModelInput::recomputeTotalColumns()
{
    totalColumns = hop > 0 ? getAnalysisFrameCount() / hop : 0;
}

void FreqViewModelInput::setTotalFrames(int frames)
{
    frames = std::max(frames, 0);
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

void FreqViewModelInput::setHop(int frames)
{
    frames = std::max(frames, 1);
    if (frames == hop)
        return;
    hop = frames;
    recomputeTotalColumns();
    markDirty(1);
    analysisChanged = true;
    const bool forced = windowSize > 0 && hop * width / windowSize < 12;
    followContinuously = forced || continuousPreferred;
    displayMode->markerColumn(*this);
}

void FreqViewModelInput::setWindow(int frames, int bins)
{
    windowSize = std::min(frames, 2 * bins);
    binCount = bins;
    analysisChanged = true;
    markDirty(1);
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

void FreqViewModelInput::setVisibleColumns(int columns, int centreFrame_)
{
    columns = std::max(columns, 1);
    width = columns;
    if (columns == visibleColumns)
        return;
    visibleColumns = columns;
    const int first = std::max(centreFrame_ / hop - columns / 2, 0);
    visibleColumnRange = FrameRange(first, first + columns);
    pendingColumnRange = visibleColumnRange;
    markDirty(2);
}

FrameRange FreqViewModelInput::clampColumns(FrameRange columns) const
{
    const int n = columns.length();
    if (columns.start < 0)
        return FrameRange(0, n);
    if (static_cast<long long>(columns.start) * hop > totalFrames) {
        const int t = totalFrames / hop;
        return FrameRange(t, t + n);
    }
    return columns;
}

void FreqViewModelInput::storeTimeRange(FrameRange frames)
{
    double a = frames.start * secondsPerFrame;
    double b = frames.end * secondsPerFrame;
    if (b < a)
        std::swap(a, b);
    timeRange = {a, b};
}

void FreqViewModelInput::setFrameRange(FrameRange range)
{
    using namespace FreqViewModelInputDetail;
    const int first = floorDiv(range.start, hop);
    const int end = std::max(first, ceilDiv(range.end, hop));
    storeTimeRange(range);
    if (first == visibleColumnRange.start && end == visibleColumnRange.end && pendingColumnRange == visibleColumnRange)
        return;
    visibleColumnRange = FrameRange(first, end);
    pendingColumnRange = visibleColumnRange;
    markDirty(3);
}

void FreqViewModelInput::setFrameRange(int start, int end)
{
    storeTimeRange(FrameRange(start, end));
    displayMode->commitTimeRange(*this);
    const FrameRange columns(start / hop, end / hop);
    if (columns == visibleColumnRange && columns == pendingColumnRange)
        return;
    pendingColumnRange = clampColumns(columns);
    if (pendingColumnRange != visibleColumnRange)
        markDirty(3);
}

int FreqViewModelInput::setFrameRangeFromView(FrameRange range)
{
    storeTimeRange(range);
    displayMode->commitTimeRange(*this);
    FrameRange columns(range.start / hop, range.end / hop);
    if (columns.start < 0)
        columns = FrameRange(0, columns.length());
    pendingColumnRange = columns;
    markDirty(3);
    return pendingColumnRange.end;
}

bool FreqViewModelInput::setColumnRange(FrameRange columns)
{
    pendingColumnRange = clampColumns(columns);
    if (pendingColumnRange == visibleColumnRange)
        return false;
    markDirty(3);
    return true;
}

void FreqViewModelInput::setTimeRangeFromFrames(FrameRange range)
{
    storeTimeRange(range);
    displayMode->commitTimeRange(*this);
}

void FreqViewModelInput::refit()
{
    if (width != 0 && !timeRange.isEmpty())
        displayMode->fitTimeRange(*this);
}

void FreqViewModelInput::fitFrameRange(FrameRange range)
{
    if (width == 0 || range.isEmpty())
        return;
    setTimeRangeFromFrames(range);
    displayMode->fitTimeRange(*this);
}

int FreqViewModelInput::setFrameRangeAndHop(FrameRange range)
{
    storeTimeRange(range);
    displayMode->commitTimeRange(*this);
    int covered = 0;
    int newHop = hop;
    displayMode->computeHop(*this, range.end - range.start, &covered, &newHop);
    setHop(newHop);
    if (covered > 0) {
        const int s = hop * roundToInt(double(range.start) / hop);
        setFrameRange(s, s + covered);
    }
    return hop * pendingColumnRange.start;
}

int FreqViewModelInput::applyPendingRange()
{
    visibleColumnRange = pendingColumnRange;
    appliedHop = hop;
    const double a = double(hop) * visibleColumnRange.start;
    const double b = double(hop) * visibleColumnRange.end;
    visibleFrameSpan = b - a;
    centreFrame = (a + b) / 2.0;
    centrePixel = width / 2.0;
    pixelsPerFrame = visibleFrameSpan != 0.0 ? width / visibleFrameSpan : 0.0;
    framesPerPixel = width != 0 ? visibleFrameSpan / width : 0.0;
    return width;
}

void FreqViewModelInput::getPageAt(int frame, FrameRange* page, FrameRange* nextPage) const
{
    const int length = (visibleColumnRange.end - visibleColumnRange.start) * hop;
    FrameRange p;
    if (length > 0) {
        const int k = FreqViewModelInputDetail::floorDiv(frame, length);
        p = FrameRange(k * length, (k + 1) * length);
    }
    if (page)
        *page = p;
    if (nextPage)
        *nextPage = FrameRange(p.start + length, p.end + length);
}

bool FreqViewModelInput::setDisplayMode(int mode, int cursorFrame)
{
    const AnalyzerDisplayMode* next = AnalyzerDisplayMode::get(mode);
    if (next == displayMode) {
        displayMode->resetColumnCount(*this);
        if (width != 0 && !timeRange.isEmpty())
            displayMode->fitTimeRange(*this);
        return false;
    }
    const AnalyzerDisplayMode* previous = displayMode;
    displayMode = next;
    markDirty(2);
    resetRequested = true;
    const bool inView = isFrameInView(cursorFrame);
    displayMode->enter(*this, previous, inView, cursorFrame);
    visibleColumnRange = pendingColumnRange;
    return true;
}

bool FreqViewModelInput::isFrameInView(int frame) const
{
    if (!rangeFrozen)
        return true;
    return hop * visibleColumnRange.start <= frame && frame < hop * visibleColumnRange.end;
}

void FreqViewModelInput::syncReticuleFrame(int frame)
{
    if (rangeFrozen)
        followLock = 0;
    else
        displayMode->followFrame(*this, frame);
}

void FreqViewModelInput::syncReticuleColumn(int frame)
{
    if (!rangeFrozen)
        displayMode->centreOnFrame(*this, frame);
}

void FreqViewModelInput::requestCenterOnFrame(int frame)
{
    const int column = (width % 2 != 0) ? frame / hop : roundToInt(double(frame) / hop);
    if (column - pendingColumnRange.start != width / 2) {
        followLock = 0;
        reticuleFrame = frame;
    }
}

void FreqViewModelInput::setUseHoverCursor(bool on)
{
    useHoverCursor = on;
    if (!on) {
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

int FreqViewModelInput::frameToPixel(int frame) const
{
    if (frame < 0)
        return -1;
    const int pixel = std::min(roundToInt((frame - centreFrame) * pixelsPerFrame + centrePixel), width);
    return pixel < 0 ? -1 : pixel;
}

int FreqViewModelInput::pixelToFrame(double pixel) const
{
    return std::clamp(roundToInt((pixel - centrePixel) * framesPerPixel + centreFrame), 0, totalFrames);
}

void FreqViewModelInput::setAveragingDuration(float seconds)
{
    averagingDuration = seconds;
    displayMode->markerColumn(*this);
}
