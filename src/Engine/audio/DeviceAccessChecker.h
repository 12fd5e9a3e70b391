#pragma once
// DeviceAccessChecker: the end of a check of access to the audio input, told to whoever waits for
// it. When access was not yet decided, the attempt to record asks the user and gives up; the
// answer comes later through notifyAccessChecked, and a listener (the main window) then starts
// what the user asked for.
//
// Threads: main thread.

namespace DeviceAccessChecker {

class Listener
{
public:
    virtual ~Listener() = default;
    /// The check ended; `granted` tells whether the input may now be used.
    virtual void onDeviceAccessChecked(bool granted) = 0;
};

/// Adds a listener unless it is listed already (not owned).
void addListener(Listener* listener);
void removeListener(Listener* listener);
/// Tells every listener, in the order they were added, how the check ended.
void notifyAccessChecked(bool granted);

} // namespace DeviceAccessChecker
