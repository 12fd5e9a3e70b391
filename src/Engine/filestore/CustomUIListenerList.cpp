#include "Engine/filestore/CustomUIListenerList.h"
#include "core/ListenerLists.h"

#include "Engine/filestore/CustomUIListener.h"

#include <algorithm>

namespace CustomUIListenerRegistry {
CustomUIListenerList* global = nullptr;
}

CustomUIListenerList::CustomUIListenerList()
{
    CustomUIListenerRegistry::global = this;
}

CustomUIListenerList::~CustomUIListenerList()
{
    if (CustomUIListenerRegistry::global == this)
        CustomUIListenerRegistry::global = nullptr;
}

CustomUIListenerList* CustomUIListenerList::getGlobal()
{
    return CustomUIListenerRegistry::global;
}

void CustomUIListenerList::add(CustomUIListener* listener)
{
    ListenerLists::addOnce(listeners, listener);
}

void CustomUIListenerList::remove(CustomUIListener* listener)
{
    ListenerLists::removeFirst(listeners, listener);
}

void CustomUIListenerList::notifyAll()
{
    // Walk a snapshot, but skip listeners removed by an earlier call (they may be destroyed).
    const std::vector<CustomUIListener*> snapshot = listeners;
    for (CustomUIListener* listener : snapshot) {
        if (std::find(listeners.begin(), listeners.end(), listener) != listeners.end())
            listener->customUIChanged();
    }
}

CustomUIListener::CustomUIListener()
{
    if (CustomUIListenerList* list = CustomUIListenerList::getGlobal())
        list->add(this);
}

CustomUIListener::~CustomUIListener()
{
    if (CustomUIListenerList* list = CustomUIListenerList::getGlobal())
        list->remove(this);
}

void CustomUIListener::notifyAll(CustomUIListenerList& list)
{
    list.notifyAll();
}
