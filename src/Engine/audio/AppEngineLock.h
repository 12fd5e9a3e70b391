#pragma once
// AppEngineLock: holds the engine's recursive mutex for the guard's lifetime (waiting without
// limit). The same thread may take it again. Audio threads never take it.

#include "Engine/audio/AppEngine.h"

#include <QRecursiveMutex>

class AppEngineLock
{
public:
    explicit AppEngineLock(AppEngine& engine)
        : mutex(engine.getEngineMutex())
    {
        mutex.lock();
    }
    ~AppEngineLock() { mutex.unlock(); }

    AppEngineLock(const AppEngineLock&) = delete;
    AppEngineLock& operator=(const AppEngineLock&) = delete;

private:
    QRecursiveMutex& mutex;
};
