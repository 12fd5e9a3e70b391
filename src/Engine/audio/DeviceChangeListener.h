#pragma once
// DeviceChangeListener: told when the audio devices changed (re-enumerated, input changed, and
// once at engine initialisation).
//
// Registration follows the object: the constructor adds it once to the registered engine handle
// (AppEngine::addDeviceChangeListener), the destructor removes it; while no handle is registered
// both do nothing and the object is never told anything.
//
// Threads: main thread only.

class DeviceChangeListener
{
public:
    DeviceChangeListener();
    virtual ~DeviceChangeListener();

    DeviceChangeListener(const DeviceChangeListener&) = delete;
    DeviceChangeListener& operator=(const DeviceChangeListener&) = delete;

    /// The engine passes (1, 0).
    virtual void onDeviceChange(int changed, int manual) = 0;
};
