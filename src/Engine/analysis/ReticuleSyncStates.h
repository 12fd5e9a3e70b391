#pragma once
// ReticuleSyncStates: the two ways the frequency views' visible range can react to the reticule
// (the play cursor, or the growing end of a recording): SynchronizeReticule follows it through the
// display mode, FreqViewRangeFrozen keeps the view where it is. Each exists once, shared and
// stateless; get hands them out by index.
//
// Threads: immutable objects; the operations change the input passed in, on the caller's thread.

#include "Engine/analysis/FreqViewModelInput.h"

namespace ReticuleSyncStates {

class SynchronizeReticule final : public FreqViewModelInput::ReticuleSyncState
{
public:
    /// Every frame counts as in view: the view moves to it anyway.
    bool isFrameInView(const FreqViewModelInput& input, int frame) const override;
    /// AnalyzerDisplayMode::followFrame: scroll so that the frame is shown.
    void syncReticuleFrame(FreqViewModelInput& input, int frame) const override;
    /// AnalyzerDisplayMode::followCursor: follow the cursor through the mode.
    void syncReticuleColumn(FreqViewModelInput& input, int frame) const override;
    bool isSynchronized() const override { return true; }
};

class FreqViewRangeFrozen final : public FreqViewModelInput::ReticuleSyncState
{
public:
    /// followLock = 0, nothing else.
    void syncReticuleFrame(FreqViewModelInput& input, int frame) const override;
    /// Nothing.
    void syncReticuleColumn(FreqViewModelInput& input, int frame) const override;
    bool isSynchronized() const override { return false; }
};

/// 0 SynchronizeReticule, 1 FreqViewRangeFrozen, any other index null.
const FreqViewModelInput::ReticuleSyncState* get(int index);

} // namespace ReticuleSyncStates
