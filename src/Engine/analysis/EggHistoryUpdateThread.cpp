#include "Engine/analysis/EggHistoryUpdateThread.h"

EggHistoryUpdateThread::~EggHistoryUpdateThread()
{
    // Stopped here, while this object's onRangeUpdated is still the one a running step calls.
    stop();
}

void EggHistoryUpdateThread::onRangeUpdated(const FrameRange& frames)
{
    if (owner)
        owner->onEggHistoryUpdated(frames);
}
