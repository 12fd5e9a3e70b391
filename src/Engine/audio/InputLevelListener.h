#pragma once
// InputLevelListener: what the input level meters implement to hear the recording level
// (AppEngine::addLevelMeterListener / removeLevelMeterListener).
//
// Threads: called on the main thread AND on the recorder's audio thread (while the input is
// monitored), so an implementation must be cheap, must not block, and hands the values over to its
// own thread itself. The engine holds its level-meter registry lock during the call, so a listener
// that unregisters (e.g. in its destructor) waits until a running call has returned.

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
