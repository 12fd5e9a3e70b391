#pragma once
// CustomUIListenerList: the registry of CustomUIListener objects. The engine owns one; a list
// becomes the process-wide registry (getGlobal) when constructed and stops being it when destroyed.
//
// Threads: main thread only.

#include <vector>

class CustomUIListener;

class CustomUIListenerList
{
public:
    CustomUIListenerList();
    ~CustomUIListenerList();

    CustomUIListenerList(const CustomUIListenerList&) = delete;
    CustomUIListenerList& operator=(const CustomUIListenerList&) = delete;

    /// The global registry, or null.
    static CustomUIListenerList* getGlobal();

    /// Adds once, in order.
    void add(CustomUIListener* listener);
    /// Removes the entry; others keep their order. Unknown listeners are ignored.
    void remove(CustomUIListener* listener);
    /// customUIChanged of every listener, in order, as the list stood when the walk began (a
    /// listener removed by an earlier one's call is skipped).
    void notifyAll();
    int size() const { return static_cast<int>(listeners.size()); }

private:
    std::vector<CustomUIListener*> listeners;
};
