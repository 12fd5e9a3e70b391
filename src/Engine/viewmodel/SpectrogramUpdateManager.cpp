#include "Engine/viewmodel/SpectrogramUpdateManager.h"

#include "core/ListenerLists.h"

SpectrogramUpdateManager::SpectrogramUpdateManager()
{
    connect(this, &SpectrogramUpdateManager::updatedSpectrogram, this, [this](FrameRange range) {
        // A copy: a listener may unregister itself while it is told.
        const std::vector<FreqViewRangeThreadListener*> current = listeners;
        for (FreqViewRangeThreadListener* listener : current)
            listener->onSpectrogramColumnsReady(range);
        ++delivered;
    });
}

void SpectrogramUpdateManager::post(FrameRange currentFrameRange)
{
    posted.fetch_add(1, std::memory_order_release);
    emit updatedSpectrogram(currentFrameRange);
}

void SpectrogramUpdateManager::addListener(FreqViewRangeThreadListener* listener)
{
    ListenerLists::addOnce(listeners, listener);
}

void SpectrogramUpdateManager::removeListener(FreqViewRangeThreadListener* listener)
{
    ListenerLists::removeFirst(listeners, listener);
}
