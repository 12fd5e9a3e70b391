#include "Engine/analysis/ReticuleSyncStates.h"

#include "Engine/analysis/AnalyzerDisplayMode.h"

namespace ReticuleSyncStates {

namespace {
const SynchronizeReticule synchronizeReticule;
const FreqViewRangeFrozen freqViewRangeFrozen;
} // namespace

bool SynchronizeReticule::isFrameInView(const FreqViewModelInput&, int) const
{
    return true;
}

void SynchronizeReticule::syncReticuleFrame(FreqViewModelInput& input, int frame) const
{
    input.displayMode->followFrame(input, frame);
}

void SynchronizeReticule::syncReticuleColumn(FreqViewModelInput& input, int frame) const
{
    input.displayMode->followCursor(input, frame);
}

void FreqViewRangeFrozen::syncReticuleFrame(FreqViewModelInput& input, int) const
{
    input.followLock = 0;
}

void FreqViewRangeFrozen::syncReticuleColumn(FreqViewModelInput&, int) const {}

const FreqViewModelInput::ReticuleSyncState* get(int index)
{
    switch (index) {
    case 0:
        return &synchronizeReticule;
    case 1:
        return &freqViewRangeFrozen;
    default:
        return nullptr;
    }
}

} // namespace ReticuleSyncStates
