#include "Engine/viewmodel/FreqViewMarker.h"

#include "Engine/analysis/FreqViewModelInput.h"

#include <algorithm>

namespace TimeRulerMarkers {

FreqViewMarker::FreqViewMarker(FreqViewModelInput* input_) : input(input_) {}

int FreqViewMarker::setPosition(const FrameRange& range, bool recompute)
{
    if (recompute)
        return input->setFrameRangeAndHop(FrameRange(std::min(range.start, range.end), std::max(range.start, range.end)));
    input->setFrameRange(range.start, range.end);
    return range.start;
}

void FreqViewMarker::select()
{
    input->markDirty(3);
}

FrameRange FreqViewMarker::position() const
{
    return FrameRange(input->visibleColumnRange.start * input->hop, input->visibleColumnRange.end * input->hop);
}

FrameRange FreqViewMarker::secondaryRange() const
{
    return FrameRange(input->pendingColumnRange.start * input->hop, input->pendingColumnRange.end * input->hop);
}

void FreqViewMarker::updateView(int level)
{
    input->markDirty(level);
}

} // namespace TimeRulerMarkers
