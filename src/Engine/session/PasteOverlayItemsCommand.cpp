#include "Engine/session/PasteOverlayItemsCommand.h"

#include "Engine/filestore/FileManager.h"
#include "Engine/session/FileSessionImplementation.h"
#include "Engine/session/OverlayItemSet.h"
#include "Engine/session/SliderData.h"
#include "core/StringTable.h"

#include <algorithm>

namespace FileManagerCommands {

PasteOverlayItemsCommand::PasteOverlayItemsCommand(FileSessionImplementation* doc, const OverlayItemSet& set)
    : document(doc), kinds(set.kinds)
{
    SliderData& sliders = document->getSliderData();
    const int rate = document->getSampleRate();
    const double duration = rate > 0 ? static_cast<double>(document->getPrimaryTrack()->getFrameCount()) / rate : 0.0;
    if (kinds & OverlayItemSet::Rulers) {
        beforeRulersFirst = sliders.rulers.freeRulers;
        beforeRulersSecond = sliders.amplitudeRulers.freeRulers;
        afterRulersFirst = set.rulersFirst;
        afterRulersSecond = set.rulersSecond;
    }
    if (kinds & OverlayItemSet::Filters) {
        beforeFilters.assign(sliders.frequencyFilter);
        afterFilters.assign(set.filters);
    }
    if (kinds & OverlayItemSet::Sliders) {
        sliders.takeSnapshot(beforeSliders);
        if (beforeSliders.temporal && set.sliders.temporal)
            afterSliders = mergeNotes(beforeSliders, set.sliders, duration);
        else
            afterSliders = set.sliders;
    }
}

SliderSnapshot PasteOverlayItemsCommand::mergeNotes(const SliderSnapshot& target, const SliderSnapshot& pasted,
                                                    double duration)
{
    SliderSnapshot merged(true);
    for (const SliderSnapshotEntry& own : target.entries) {
        const bool overlapped = std::any_of(pasted.entries.begin(), pasted.entries.end(), [&](const SliderSnapshotEntry& p) {
            return std::min(own.end, p.end) > std::max(own.begin, p.begin);
        });
        if (!overlapped)
            merged.addEntry(own);
    }
    const float end = static_cast<float>(duration);
    for (const SliderSnapshotEntry& note : pasted.entries) {
        if (duration <= 0.0) {
            merged.addEntry(note);
            continue;
        }
        if (note.begin >= end)
            continue;
        SliderSnapshotEntry cut = note;
        cut.end = std::min(note.end, end);
        merged.addEntry(cut);
    }
    merged.sortEntries();
    return merged;
}

void PasteOverlayItemsCommand::perform()
{
    apply(afterRulersFirst, afterRulersSecond, afterFilters, afterSliders);
}

void PasteOverlayItemsCommand::undo()
{
    apply(beforeRulersFirst, beforeRulersSecond, beforeFilters, beforeSliders);
}

std::string PasteOverlayItemsCommand::text() const
{
    return StringTable::text(StringTable::STR_UNDO_PASTE_OVERLAY).toStdString();
}

void PasteOverlayItemsCommand::apply(const std::vector<RulerData::Entry>& first,
                                     const std::vector<RulerData::Entry>& second, const FrequencyFilterData& filters,
                                     const SliderSnapshot& snapshot)
{
    SliderData& sliders = document->getSliderData();
    if (kinds & OverlayItemSet::Rulers) {
        sliders.rulers.setFreeRulers(first);
        sliders.amplitudeRulers.setFreeRulers(second);
    }
    if (kinds & OverlayItemSet::Filters)
        sliders.frequencyFilter.assign(filters);
    if (kinds & OverlayItemSet::Sliders)
        sliders.restoreSnapshot(snapshot);
    if (kinds & (OverlayItemSet::Rulers | OverlayItemSet::Filters | OverlayItemSet::Sliders)) {
        sliders.markAllDirty();
        // As after a slider edit: the document is modified, its session record rewritten (a crash
        // restore would otherwise bring back the items from before the paste or its undo), every
        // window on it redrawn and the slider listeners told.
        document->onSlidersChangedByCommand();
    }
}

} // namespace FileManagerCommands
