#include "Engine/session/TimeSelectionModel.h"

#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/session/ViewRange.h"

#include <algorithm>
#include <cmath>

TimeSelectionModel::TimeSelectionModel(FreqViewModelInput& input_, ViewRange& range_) : input(input_), range(range_) {}

void TimeSelectionModel::setSelection(FrameRange newSelection, bool moveVisible)
{
    selection = newSelection;
    if (moveVisible && !newSelection.isEmpty() && !visibleRange.contains(newSelection)) {
        const int length = std::max(visibleRange.length(), newSelection.length());
        visibleRange = FrameRange(newSelection.start, newSelection.start + length);
    }
    input.markDirty(4);
}

void TimeSelectionModel::setCursor(int frame, bool clear)
{
    cursor = std::max(frame, 0);
    if (clear)
        selection = FrameRange();
    input.markDirty(5);
}

void TimeSelectionModel::setSampleRate(int rate)
{
    sampleRate = rate;
    secondsPerFrame = rate > 0 ? 1.0 / rate : 1.0;
}

void TimeSelectionModel::invalidate(int level)
{
    range.invalidate(level);
}

void TimeSelectionModel::followRecording(int frames)
{
    if (frames <= visibleRange.end)
        return;
    const int length = visibleRange.length();
    visibleRange = FrameRange(std::max(frames - length, 0), frames);
}

void TimeSelectionModel::followRecording(int endFrame, bool moveCursor, int syncFlag, int cursorFrame)
{
    (void)syncFlag;
    input.setTotalFrames(endFrame);
    const int analysedEnd = input.getAnalysisFrameCount();
    input.syncReticuleFrame(analysedEnd);
    input.markDirty(5);
    // One second of frames: the shortest visible range while recording and the least growth step.
    const int minimum = sampleRate > 0 ? sampleRate : 48000;
    if (analysedEnd >= visibleRange.end || visibleRange.length() < minimum) {
        const int oldEnd = std::max(visibleRange.end, 0);
        const int grown = std::max(static_cast<int>(std::lround(1.2 * oldEnd)), oldEnd + minimum);
        visibleRange = FrameRange(0, std::max({grown, minimum, analysedEnd}));
    }
    if (moveCursor)
        setCursor(cursorFrame != 0 ? cursorFrame : endFrame);
    range.invalidate(1);
}
