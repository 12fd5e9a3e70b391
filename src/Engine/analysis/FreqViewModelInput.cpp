#include "Engine/analysis/FreqViewModelInput.h"

#include <algorithm>

void FreqViewModelInput::reset()
{
    firstVisibleColumn = 0;
    endVisibleColumn = 0;
    totalFrames = 0;
    markDirty(1);
}

void FreqViewModelInput::setTotalFrames(int frames)
{
    frames = std::max(frames, 0);
    if (frames == totalFrames)
        return;
    totalFrames = frames;
    markDirty(3);
}

void FreqViewModelInput::setFrameRange(FrameRange range)
{
    const int first = range.start >= 0 ? range.start / hop : -((-range.start + hop - 1) / hop);
    const int end = range.end >= 0 ? (range.end + hop - 1) / hop : -(-range.end / hop);
    if (first == firstVisibleColumn && end == endVisibleColumn)
        return;
    firstVisibleColumn = first;
    endVisibleColumn = std::max(first, end);
    markDirty(3);
}

void FreqViewModelInput::setVisibleColumns(int columns, int centreFrame)
{
    columns = std::max(columns, 1);
    if (columns == visibleColumns)
        return;
    visibleColumns = columns;
    firstVisibleColumn = std::max(centreFrame / hop - columns / 2, 0);
    endVisibleColumn = firstVisibleColumn + columns;
    markDirty(2);
}

void FreqViewModelInput::setCenterWindows(bool recording)
{
    if (recording == centerWindows)
        return;
    centerWindows = recording;
    markDirty(3);
}

void FreqViewModelInput::setUseHoverCursor(bool on)
{
    if (on == useHoverCursor)
        return;
    useHoverCursor = on;
    if (!on)
        markDirty(6);
}

void FreqViewModelInput::syncReticuleFrame(int frame)
{
    const FrameRange visible = getFrameRange();
    if (rangeFrozen || frame <= visible.end) {
        followLock = 0;
        return;
    }
    setFrameRange(FrameRange(frame - visible.length(), frame));
    followLock = 2;
}
