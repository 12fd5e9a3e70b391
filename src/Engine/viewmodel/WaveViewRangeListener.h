#pragma once
// WaveViewRangeListener: the waveform's range and cursor as the view update pass reports them.
// Implemented by the waveform panes, the time-ruler pane and the waveform time scale.
// Threads: main thread.

#include "Engine/viewmodel/WaveViewRangeRecord.h"

class WaveViewRangeListener
{
public:
    virtual ~WaveViewRangeListener() = default;
    virtual void onWaveViewRangeChanged(const WaveViewRangeRecord& range) = 0;
    /// Only the cursor moved.
    virtual void onCursorOnlyChanged() = 0;
    /// The hover cursor moved to `frame` (-1 none; seconds -1.0 then).
    virtual void onWaveViewCursorMoved(int frame, double seconds) = 0;
};
