#pragma once
// CustomUIListener: an object that redraws or relabels itself when the user's customisation
// changes (note notation, scale change of every view).
//
// Its constructor adds it once to the registry (the engine's CustomUIListenerList) and its destructor removes it;
// while no list exists both do nothing and the object is never told anything.
//
// Threads: main thread only.

class CustomUIListenerList;

class CustomUIListener
{
public:
    CustomUIListener();
    virtual ~CustomUIListener();

    CustomUIListener(const CustomUIListener&) = delete;
    CustomUIListener& operator=(const CustomUIListener&) = delete;

    /// The customisation changed.
    virtual void customUIChanged() = 0;

    /// customUIChanged of every listener of `list`, front to back (list.notifyAll()).
    static void notifyAll(CustomUIListenerList& list);
};
