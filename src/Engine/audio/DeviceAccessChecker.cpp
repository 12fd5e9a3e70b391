#include "Engine/audio/DeviceAccessChecker.h"

#include <algorithm>
#include <vector>

namespace DeviceAccessChecker {

namespace Registry {
std::vector<Listener*>& listeners()
{
    static std::vector<Listener*> list;
    return list;
}
} // namespace Registry

void addListener(Listener* listener)
{
    std::vector<Listener*>& list = Registry::listeners();
    if (listener != nullptr && std::find(list.begin(), list.end(), listener) == list.end())
        list.push_back(listener);
}

void removeListener(Listener* listener)
{
    std::vector<Listener*>& list = Registry::listeners();
    list.erase(std::remove(list.begin(), list.end(), listener), list.end());
}

void notifyAccessChecked(bool granted)
{
    // A listener may remove itself while it is told.
    const std::vector<Listener*>& live = Registry::listeners();
    const std::vector<Listener*> copy = live;
    for (Listener* listener : copy)
        if (std::find(live.begin(), live.end(), listener) != live.end())
            listener->onDeviceAccessChecked(granted);
}

} // namespace DeviceAccessChecker
