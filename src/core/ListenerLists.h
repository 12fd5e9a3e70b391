#pragma once
// The registration rules every listener list of the program follows: a listener stands in a list
// at most once, in the order it was added; removal takes out its entry. Null is never added.
#include <algorithm>
#include <vector>

namespace ListenerLists {

template <typename T>
void addOnce(std::vector<T*>& list, T* listener)
{
    if (listener && std::find(list.begin(), list.end(), listener) == list.end())
        list.push_back(listener);
}

template <typename T>
void removeFirst(std::vector<T*>& list, T* listener)
{
    const auto it = std::find(list.begin(), list.end(), listener);
    if (it != list.end())
        list.erase(it);
}

} // namespace ListenerLists
