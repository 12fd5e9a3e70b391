#pragma once
// FileManagerCommands::SliderCommand: one undoable change of a document's note sliders. The
// document takes a snapshot of its sliders before the change (FileSessionImplementation's slider
// snapshot), applies it and then records this command, which takes the snapshot after; the
// history stores it as already performed. perform (redo) restores the "after" snapshot, undo the
// "before" one; both then mark the document modified, write its session record and redraw.
//
// The kind chooses the undo text (string-table text 45 + kind):
//   0 "Insert note slider"            6 "Space note sliders evenly"
//   1 "Delete note slider"            7 "Change number of overtones"
//   2 "Delete selected note sliders"  8 "Change number of undertones"
//   3 "Change note slider frequency"  9 "Create Note Sliders from Analysis"
//   4 "Move note slider"             10 "Load note slider layout"
//   5 "Resize note slider"           11 "Import MIDI file as notes"
//
// The command refers to the shared document (not to one window's handle), which owns the history
// and so outlives every command in it.
//
// Threads: main thread only.

#include "Engine/filestore/Command.h"
#include "Engine/session/SliderSnapshot.h"

#include <string>

class FileSessionImplementation;

namespace FileManagerCommands {

/// The undo text of a slider edit kind (0..11; an unknown kind gives an empty text).
std::string sliderEditText(int kind);

class SliderCommand : public Command
{
public:
    enum Kind : int {
        insertKind = 0,
        deleteKind = 1,
        deleteSelectedKind = 2,
        frequencyKind = 3,
        moveKind = 4,
        resizeKind = 5,
        spaceKind = 6,
        overtonesKind = 7,
        undertonesKind = 8,
        sortKind = 9,
        swapKind = 10,
        frequenciesKind = 11,
    };

    /// Copies `before`; takes "after" from the document's sliders as they are now.
    SliderCommand(FileSessionImplementation& document, const SliderSnapshot& before, int kind);
    ~SliderCommand() override;

    void perform() override;
    void undo() override;
    std::string text() const override;

    int getKind() const { return kind; }
    const SliderSnapshot& getBefore() const { return before; }
    const SliderSnapshot& getAfter() const { return after; }

private:
    FileSessionImplementation& document;
    SliderSnapshot before;
    SliderSnapshot after;
    int kind;
};

} // namespace FileManagerCommands
