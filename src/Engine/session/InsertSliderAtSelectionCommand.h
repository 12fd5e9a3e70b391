#pragma once
// FileManagerCommands::InsertSliderAtSelectionCommand: inserts one note slider over a time
// selection ("Insert note slider"). The constructor keeps the selection (frames and seconds), the
// fundamental and overtone count of the new slider and a snapshot of the sliders before.
//
// perform: in timeline mode the selection's time is first cleared of notes and opened again empty
// (a note that spans the selection is split around it), then the slider is inserted from
// beginTime to endTime (a fundamental of 0 or less keeps the slider's default 220 Hz; 0 overtones
// keep the default). undo restores the snapshot. Both mark the document modified, write its
// session record and redraw.
//
// Threads: main thread only.

#include "Engine/filestore/Command.h"
#include "Engine/session/SliderSnapshot.h"
#include "core/FrameRange.h"

#include <string>

class FileSessionImplementation;

namespace FileManagerCommands {

class InsertSliderAtSelectionCommand : public Command
{
public:
    /// `selection` in frames of the document; `secondsPerFrame` the document's at this moment.
    InsertSliderAtSelectionCommand(FileSessionImplementation& document, FrameRange selection, double secondsPerFrame,
                                   int numOvertones, float fundamental);
    ~InsertSliderAtSelectionCommand() override;

    void perform() override;
    void undo() override;
    std::string text() const override;

    FrameRange getSelection() const { return selection; }
    double getBeginTime() const { return beginTime; }
    double getEndTime() const { return endTime; }
    float getFundamental() const { return fundamental; }

private:
    FileSessionImplementation& document;
    FrameRange selection;
    double beginTime;
    double endTime;
    double secondsPerFrame;
    float fundamental;
    int numOvertones;
    SliderSnapshot before;
};

} // namespace FileManagerCommands
