#pragma once
// EggHistoryListener: told on the main thread when EGG history columns are ready for a frame
// range (relayed by EggHistoryUpdateManager).
// Threads: main thread.

#include "core/FrameRange.h"

class EggHistoryListener
{
public:
    virtual ~EggHistoryListener() = default;
    virtual void onEggHistoryUpdated(FrameRange frames) = 0;
};
