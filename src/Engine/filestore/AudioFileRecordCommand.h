#pragma once
// FileManagerCommands::AudioFileRecordCommand: the undoable command of one recorded take. The
// take's frames were appended to the document while it was recorded, so the command is handed to
// the history as already performed; undo takes the take's frames out of the document (keeping
// their blocks in the command's list, so the recording file's audio stays), redo puts them back.
//
// Ranges: `range` is the take in the document's time line; the take lies at fileStart ..
// fileStart + range length of the recording file `recordedFile`, which held fileSize frames when
// the take ended.
//
// Threads: main thread; perform and undo take the file store's recursive mutex.

#include "Engine/filestore/DataCommand.h"
#include "core/FrameRange.h"

#include <functional>
#include <string>

namespace FileManagerCommands {

class AudioFileRecordCommand : public DataCommand
{
public:
    /// Told after every perform and undo, with the frames the document gained or lost.
    using ChangeHook = std::function<void(FrameRange changed, bool inserted)>;

    AudioFileRecordCommand(DataManager* data, int recordedFile, int fileStart, int fileSize, FrameRange range,
                           int takeNumber, int flag, ChangeHook hook);

    void perform() override;
    void undo() override;
    std::string text() const override;
    std::string description() const override;

    int getRecordedFile() const { return recordedFile; }
    int getFileStart() const { return fileStart; }
    int getFileSize() const { return fileSize; }
    int getTakeNumber() const { return takeNumber; }
    int getFlag() const { return flag; }

protected:
    /// Not registered with any data manager: a command of this type that edits nothing.
    AudioFileRecordCommand() = default;

private:
    int recordedFile = 1;
    int fileStart = 0;
    int fileSize = 0;
    int takeNumber = 0;
    int flag = 0;
    bool undone = false;
    ChangeHook hook;
};

} // namespace FileManagerCommands
