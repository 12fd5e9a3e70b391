#pragma once
// ViewRange: how much of a view must be redone, as a pending level (0 rebuild ... 4 nothing).
// invalidate keeps the lowest level asked for until the view takes it.
//
// Threads: main thread only.

class ViewRange
{
public:
    static constexpr int nothingPending = 4;

    void invalidate(int level)
    {
        if (level < pendingLevel)
            pendingLevel = level;
    }
    int getPendingLevel() const { return pendingLevel; }
    /// Returns the pending level and resets it to nothing pending.
    int take()
    {
        const int level = pendingLevel;
        pendingLevel = nothingPending;
        return level;
    }

private:
    int pendingLevel = nothingPending;
};
