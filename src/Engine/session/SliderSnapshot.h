#pragma once
// SliderSnapshot: the compact copy of a slider set that slider commands, audio edits, paste and
// MIDI import keep to undo and redo changes (SliderData::takeSnapshot / restoreSnapshot).
//
//   count          numSliders of the set
//   temporal       the set's mode
//   focusSlider, focusLine
//   visibleBegin, visibleEnd
//                  screen mode: the times at pane positions 0 and 1; not filled in timeline mode
//   entries        every slider of the active list, in order
//   selectedSliders indices of the selected sliders
//
// Times are seconds in timeline mode, slot units in screen mode.
// Threads: a plain value of the main thread.

#include "Engine/session/SliderSnapshotEntry.h"

#include <vector>

class SliderSnapshot
{
public:
    explicit SliderSnapshot(bool temporal = false) : temporal(temporal) {}

    /// Appends the entry; count becomes the number of entries.
    void addEntry(const SliderSnapshotEntry& entry);
    /// Sorts the entries by begin, ascending (equal begins keep their order).
    void sortEntries();
    /// End of the last entry; 0 without entries.
    float lastEnd() const;
    /// Turns overlapping entries into a sequence of entries that do not overlap: each stretch
    /// between two neighbouring begin/end times gets the lowest fundamental sounding there and,
    /// when two or more sound, as many overtones as reach the second lowest (snapped to the
    /// nearest note with `snap`). Touching stretches of the same note join.
    void mergeSimultaneous(bool snap);

    friend bool operator==(const SliderSnapshot&, const SliderSnapshot&) = default;

    int count = 0;
    bool temporal = false;
    int focusSlider = 0;
    int focusLine = 0;
    float visibleBegin = 0.0f;
    float visibleEnd = 0.0f;
    std::vector<SliderSnapshotEntry> entries;
    std::vector<int> selectedSliders;
};
