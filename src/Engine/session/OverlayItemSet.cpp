#include "Engine/session/OverlayItemSet.h"

#include "Engine/session/SliderData.h"

#include <algorithm>

void OverlayItemSet::clear()
{
    kinds = 0;
    rulersFirst.clear();
    rulersSecond.clear();
    filters.clear();
    sliders = SliderSnapshot(false);
}

void OverlayItemSet::capture(const SliderData& source, FrameRange selection, double secondsPerFrame, int itemKinds,
                             const RulerData& rulerSource)
{
    clear();
    kinds = itemKinds;
    if (kinds & Rulers) {
        rulersFirst = rulerSource.freeRulers;
        rulersSecond = source.amplitudeRulers.freeRulers;
    }
    if (kinds & Filters)
        filters.assign(source.frequencyFilter);
    if (kinds & Sliders) {
        SliderSnapshot all;
        source.takeSnapshot(all);
        if (selection.start < selection.end && all.temporal) {
            const float from = static_cast<float>(selection.start * secondsPerFrame);
            const float to = static_cast<float>(selection.end * secondsPerFrame);
            sliders = SliderSnapshot(true);
            // Only notes that share time with the selection come along, cut to it; a note that
            // merely touches it is left out.
            for (const SliderSnapshotEntry& note : all.entries) {
                if (note.end <= from || note.begin >= to)
                    continue;
                SliderSnapshotEntry cut = note;
                cut.begin = std::max(note.begin, from);
                cut.end = std::min(note.end, to);
                sliders.addEntry(cut);
            }
        } else {
            sliders = all;
        }
    }
}
