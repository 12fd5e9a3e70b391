#pragma once
// FileManagerCommands::PasteOverlayItemsCommand: pastes an OverlayItemSet onto a document as one
// undoable edit ("Paste overlay items"). The constructor records the document's items before and
// what they become; perform applies the "after" state, undo the "before" state.
//
//   rulers (kind 1)   both free-ruler lists are replaced; the indexed rulers stay
//   filters (kind 2)  the frequency-filter list is replaced
//   sliders (kind 4)  when both the document's and the copied sliders are on the timeline, they
//                     merge: the document keeps its notes that overlap no copied note, the copied
//                     notes are cut to the document's end (a note starting at or after it is
//                     dropped) and all are ordered by start; otherwise the copied sliders replace
//                     the document's.
//
// The command keeps its document (not owned): it lives in that document's history and never
// outlives it. Everything it needs is copied from the set at construction, so later copies do not
// change it.
//
// perform and undo tell the document as a slider edit does: it is modified, its session record is
// written again, its windows are redrawn and the slider listeners told.
//
// Threads: main thread; no file-store lock (only sliders, rulers and filters change).

#include "Engine/analysis/FrequencyFilterData.h"
#include "Engine/filestore/Command.h"
#include "Engine/session/SliderSnapshot.h"
#include "Engine/settings/RulerData.h"

#include <vector>

class FileSessionImplementation;
class OverlayItemSet;

namespace FileManagerCommands {

class PasteOverlayItemsCommand : public Command
{
public:
    PasteOverlayItemsCommand(FileSessionImplementation* document, const OverlayItemSet& set);

    void perform() override;
    void undo() override;
    /// "Paste overlay items".
    std::string text() const override;

    /// The merge of kind 4: `target`'s notes that overlap none of `pasted` (by a positive
    /// length), then `pasted`'s notes cut to `duration` seconds (none when duration is not above
    /// 0), ordered by start.
    static SliderSnapshot mergeNotes(const SliderSnapshot& target, const SliderSnapshot& pasted, double duration);

    int getKinds() const { return kinds; }
    const SliderSnapshot& slidersBefore() const { return beforeSliders; }
    const SliderSnapshot& slidersAfter() const { return afterSliders; }

private:
    void apply(const std::vector<RulerData::Entry>& first, const std::vector<RulerData::Entry>& second,
               const FrequencyFilterData& filters, const SliderSnapshot& sliders);

    FileSessionImplementation* document;
    int kinds;
    std::vector<RulerData::Entry> beforeRulersFirst;
    std::vector<RulerData::Entry> afterRulersFirst;
    std::vector<RulerData::Entry> beforeRulersSecond;
    std::vector<RulerData::Entry> afterRulersSecond;
    FrequencyFilterData beforeFilters{true};
    FrequencyFilterData afterFilters{true};
    SliderSnapshot beforeSliders;
    SliderSnapshot afterSliders;
};

} // namespace FileManagerCommands
