#pragma once
// AudioDeviceWatcher: tells its handler that the system's audio devices changed (a device came
// or went, or the default one changed). PulseDeviceWatcher is the real one; tests use a fake that
// calls notify. Changes come in bursts: the handler debounces them.
//
// Threads: the handler is called on the thread that owns the watcher (the main thread).

#include <functional>

class AudioDeviceWatcher
{
public:
    virtual ~AudioDeviceWatcher() = default;
    void setHandler(std::function<void()> callback) { handler = std::move(callback); }

protected:
    void notify()
    {
        if (handler)
            handler();
    }

private:
    std::function<void()> handler;
};
