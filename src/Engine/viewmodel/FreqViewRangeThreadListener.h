#pragma once
// FreqViewRangeThreadListener: told on the main thread when the spectrogram update thread has
// new columns for a frame range (relayed by SpectrogramUpdateManager). Implemented by the
// spectrogram pane.
// Threads: main thread.

#include "core/FrameRange.h"

class FreqViewRangeThreadListener
{
public:
    virtual ~FreqViewRangeThreadListener() = default;
    virtual void onSpectrogramColumnsReady(FrameRange frames) = 0;
};
