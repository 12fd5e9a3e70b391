#pragma once
// InputLevelListener: what the input level meters implement to hear the recording level
// (AppEngine::addLevelMeterListener / removeLevelMeterListener).
//
// Threads: called on the main thread only (while the input is monitored, the waiting state hands
// the audio thread's levels over to a main-thread timer). The engine holds its level-meter registry
// lock during the call, so a listener that unregisters waits until a running call has returned.

#include <cstdint>

class InputLevelListener
{
public:
    virtual ~InputLevelListener() {}

    /// timeStamp: 0 while monitoring, the tick's time stamp in nanoseconds while recording, negative
    /// when the input stopped (the meter empties). level: mean of the recent block peaks; peak: the
    /// held peak; both linear, full scale 1.0.
    virtual void inputLevelChanged(int64_t timeStamp, float level, float peak) = 0;
};
