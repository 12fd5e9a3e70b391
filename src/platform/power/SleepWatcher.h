#pragma once
// SleepWatcher: tells its handler that the system is about to sleep (true) or woke up (false).
// LogindSleepWatcher is the real one; tests use a fake that calls notify.
//
// Threads: the handler is called on the thread that owns the watcher (the main thread).

#include <functional>

class SleepWatcher
{
public:
    virtual ~SleepWatcher() = default;
    void setHandler(std::function<void(bool sleeping)> callback) { handler = std::move(callback); }

protected:
    void notify(bool sleeping)
    {
        if (handler)
            handler(sleeping);
    }

private:
    std::function<void(bool)> handler;
};
