#pragma once
// A recording write that stops at a gate until the test opens it, as a disk that stalls: the file
// store asks its sync clock (FileManager::setSyncClock) inside every recording write, under its
// own lock, where a header rewrite or a flush would wait for the disk.
#include <chrono>
#include <condition_variable>
#include <mutex>

class StalledWrite
{
public:
    /// The next write waits at the gate.
    void arm()
    {
        std::lock_guard<std::mutex> lock(mutex);
        armed = true;
    }
    std::chrono::steady_clock::time_point now()
    {
        std::unique_lock<std::mutex> lock(mutex);
        if (armed) {
            armed = false;
            inside = true;
            changed.notify_all();
            // Bounded only so that a failing run ends.
            changed.wait_for(lock, std::chrono::seconds(60), [this] { return open; });
            inside = false;
            passed = true;
        }
        return std::chrono::steady_clock::now();
    }
    /// Waits (on another thread) until a write stands at the gate; false when none came.
    bool waitInside()
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(30), [this] { return inside; });
    }
    void letGo()
    {
        std::lock_guard<std::mutex> lock(mutex);
        open = true;
        changed.notify_all();
    }
    bool hasPassed()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return passed;
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    bool armed = false;
    bool inside = false;
    bool open = false;
    bool passed = false;
};
