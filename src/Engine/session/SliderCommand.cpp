#include "Engine/session/SliderCommand.h"

#include "Engine/filestore/AudioFileModifyFileLengthCommand.h"
#include "Engine/session/FileSessionImplementation.h"
#include "Engine/session/InsertSliderAtSelectionCommand.h"
#include "Engine/session/SliderData.h"
#include "core/StringTable.h"
#include "core/StringTableTexts.h"

namespace FileManagerCommands {

std::string sliderEditText(int kind)
{
    if (kind < 0 || kind > SliderCommand::frequenciesKind)
        return {};
    const int id = StringTable::STR_UNDO_INSERT_SLIDER + kind;
    std::string text;
    if (StringTable* table = StringTable::instance())
        table->getStdText(static_cast<StringTable::StringID>(id), text);
    else
        text = StringTableTexts::english(id);
    return text;
}

// ---- SliderCommand ----

SliderCommand::SliderCommand(FileSessionImplementation& document_, const SliderSnapshot& before_, int kind_)
    : document(document_),
      before(before_),
      kind(kind_)
{
    document.getSliderData().takeSnapshot(after);
}

SliderCommand::~SliderCommand() = default;

void SliderCommand::perform()
{
    document.getSliderData().restoreSnapshot(after);
    document.onSlidersChangedByCommand();
}

void SliderCommand::undo()
{
    document.getSliderData().restoreSnapshot(before);
    document.onSlidersChangedByCommand();
}

std::string SliderCommand::text() const
{
    return sliderEditText(kind);
}

// ---- InsertSliderAtSelectionCommand ----

InsertSliderAtSelectionCommand::InsertSliderAtSelectionCommand(FileSessionImplementation& document_,
                                                               FrameRange selection_, double secondsPerFrame_,
                                                               int numOvertones_, float fundamental_)
    : document(document_),
      selection(selection_),
      beginTime(selection_.start * secondsPerFrame_),
      endTime(selection_.end * secondsPerFrame_),
      secondsPerFrame(secondsPerFrame_),
      fundamental(fundamental_),
      numOvertones(numOvertones_)
{
    document.getSliderData().takeSnapshot(before);
}

InsertSliderAtSelectionCommand::~InsertSliderAtSelectionCommand() = default;

void InsertSliderAtSelectionCommand::perform()
{
    SliderData& sliders = document.getSliderData();
    if (sliders.isTemporal()) {
        // Room for the new note: the selection's time is cleared and opened again, so a note
        // that spans it keeps its part before and resumes after it.
        removeFramesFromNotes(selection, sliders.sliders, secondsPerFrame);
        sliders.syncCount();
        insertFramesIntoNotes(selection, sliders.sliders, 0, secondsPerFrame);
        sliders.syncCount();
    }
    sliders.insertSlider(numOvertones, beginTime, endTime, fundamental);
    document.onSlidersChangedByCommand();
}

void InsertSliderAtSelectionCommand::undo()
{
    document.getSliderData().restoreSnapshot(before);
    document.onSlidersChangedByCommand();
}

std::string InsertSliderAtSelectionCommand::text() const
{
    return sliderEditText(SliderCommand::insertKind);
}

} // namespace FileManagerCommands
