#pragma once
// OverlayItemSet: the overlay items of one document copied for pasting onto another (or the same)
// document -- its free rulers, its frequency-filter list and its note sliders. The engine holds
// one set for the whole process: a copy of overlay items refills it, a copy of audio empties it.
//
//   kinds          bit mask of what the set holds: 1 rulers, 2 frequency filters, 4 note sliders
//                  (8, the markers of the copy menu, is kept in the mask but carries no items);
//                  0 when empty
//   rulersFirst    free rulers of the frequency ruler set (the shared rulers when the options
//                  share rulers among all files)
//   rulersSecond   free rulers of the amplitude ruler set
//   filters        copy of the frequency-filter list
//   sliders        the copied note sliders; with a selection and a timeline set only the notes
//                  that overlap it, cut to it (times stay absolute seconds)
//
// Threads: main thread only.

#include "Engine/analysis/FrequencyFilterData.h"
#include "Engine/session/SliderSnapshot.h"
#include "Engine/settings/RulerData.h"

#include "core/FrameRange.h"

#include <vector>

class SliderData;

class OverlayItemSet
{
public:
    enum Kind
    {
        Rulers = 1,
        Filters = 2,
        Sliders = 4,
    };

    /// Nothing held: kinds 0, no rulers, no filters, an empty screen-mode snapshot.
    void clear();
    /// Fills the set from a document's slider data: `selection` in frames and secondsPerFrame
    /// decide which notes are taken; rulerSource gives the first ruler list.
    void capture(const SliderData& sliders, FrameRange selection, double secondsPerFrame, int kinds,
                 const RulerData& rulerSource);
    bool hasItems() const { return kinds != 0; }

    int kinds = 0;
    std::vector<RulerData::Entry> rulersFirst;
    std::vector<RulerData::Entry> rulersSecond;
    FrequencyFilterData filters{true};
    SliderSnapshot sliders;
};
