#include "Engine/viewmodel/EggHistoryUpdateManager.h"

#include "core/ListenerLists.h"

EggHistoryUpdateManager::EggHistoryUpdateManager()
{
    connect(this, &EggHistoryUpdateManager::updatedEggHistory, this, [this](FrameRange range) {
        const std::vector<EggHistoryListener*> current = listeners;
        for (EggHistoryListener* listener : current)
            listener->onEggHistoryUpdated(range);
    });
}

void EggHistoryUpdateManager::addListener(EggHistoryListener* listener)
{
    ListenerLists::addOnce(listeners, listener);
}

void EggHistoryUpdateManager::removeListener(EggHistoryListener* listener)
{
    ListenerLists::removeFirst(listeners, listener);
}
