#pragma once
// AppEngineLock: holds the engine's recursive mutex for the guard's lifetime (waiting without
// limit). The same thread may take it again. Audio threads never take it.
//
// Each thread counts the guards it holds (isHeldByCurrentThread): the GPU window asks it before it
// lets the main thread wait for a render-thread synchronisation, which takes the same mutex.

#include "Engine/audio/AppEngine.h"

#include <QRecursiveMutex>

class AppEngineLock
{
public:
    explicit AppEngineLock(AppEngine& engine)
        : mutex(engine.getEngineMutex())
    {
        mutex.lock();
        ++depth;
    }
    ~AppEngineLock()
    {
        --depth;
        mutex.unlock();
    }

    AppEngineLock(const AppEngineLock&) = delete;
    AppEngineLock& operator=(const AppEngineLock&) = delete;

    /// Whether the calling thread holds the engine mutex through a guard.
    static bool isHeldByCurrentThread() { return depth > 0; }

private:
    QRecursiveMutex& mutex;
    static inline thread_local int depth = 0;
};
