#pragma once
// FreqViewRangeListener: the frequency views' window and cursor as the view update pass reports
// them. Implemented by the spectrogram pane and the frequency-view time scale.
// Threads: main thread.

#include "core/FrameRange.h"

class FreqViewRangeListener
{
public:
    virtual ~FreqViewRangeListener() = default;
    /// The window changed: frames and the same in seconds.
    virtual void onFreqViewRangeChanged(const FrameRange* frames, const double seconds[2]) = 0;
    /// The engine set the cursor.
    virtual void onCursorSet() = 0;
    /// The hover cursor moved to `frame` (-1 none; seconds -1.0 then).
    virtual void onFreqViewCursorMoved(int frame, double seconds) = 0;
    /// A small change (a long-term spectrum is ready).
    virtual void onMinorUpdate() = 0;
};
