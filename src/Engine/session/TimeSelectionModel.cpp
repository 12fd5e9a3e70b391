#include "Engine/session/TimeSelectionModel.h"

#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/session/ViewRange.h"

#include <algorithm>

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
