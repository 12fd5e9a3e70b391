#pragma once
// NullFilePlayer: the file-playback player after the engine shut down. It accepts every call and
// never opens a stream, so a late playback request (a queued signal, a timer) plays nothing and
// touches no device or source.
//
// Threads: any; it keeps no state of its own.

#include "Engine/audio/PlayerBase.h"

class NullFilePlayer : public PlayerBase
{
public:
    NullFilePlayer(DeviceOptionsManagerBase* deviceOptions, QBasicMutex* lock) : PlayerBase(deviceOptions, lock, 0, 0) {}

    void start(bool lock) override { (void)lock; }
    void stop(bool abort) override { (void)abort; }
    bool isActive(bool lock) override
    {
        (void)lock;
        return false;
    }
};
