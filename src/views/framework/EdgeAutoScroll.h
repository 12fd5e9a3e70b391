#pragma once
// EdgeAutoScroll: the border regions of a time axis in which a drag scrolls the view. A pane at
// least 31 pixels long scrolls towards the start while the pointer is at 14 or less and the
// frequency views have 16 or more columns before them, towards the end while it is beyond
// extent - 15 and more than 15 columns follow. `distance` is 0 or negative: how deep the pointer
// is in the region.
//
// Threads: main thread only.

class RangedViewBase;
class FileSession;

struct EdgeAutoScroll
{
    bool active = false;
    bool towardsEnd = false;
    int distance = 0;

    /// Updates the record for the pointer at `t` of a pane `extent` long; starts the pane's repeat
    /// timer when a scroll begins. Answers whether a scroll is active.
    bool update(RangedViewBase* pane, FileSession* session, int t, int extent);
};
