#pragma once
// SkarnelViewStates::SplitterTable: the draggable splitters of the document view (ids 4 to 16 as
// the pane layouter numbers them): for each, the region key under which its region is looked up,
// the edge its extent is measured from, the cursor shown over it, and the StateInfo that sizes it.
//
// Threads: main (GUI) thread.

namespace SkarnelViewStates {

class StateInfo;

struct SplitterTable
{
    struct Entry
    {
        int regionKey = 0;
        /// The extent is measured from the region's bottom or right edge.
        bool fromEnd = false;
        /// CursorManager type: 4 over a splitter dragged up and down, 5 left and right.
        unsigned cursor = 0;
        const StateInfo* info = nullptr;
    };

    /// The entry of a draggable splitter; false for any other id. `timeRulerOnTop` decides where
    /// the time ruler's splitter (8) is measured from.
    static bool lookup(int splitterId, bool timeRulerOnTop, Entry* out);
};

} // namespace SkarnelViewStates
