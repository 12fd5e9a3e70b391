#pragma once
// FileManagerCommands::AudioFileDeleteCommand: the undoable removal of a range of frames from a
// document. The removed blocks stay in the command's list (their files stay readable) until the
// command is dropped from the history.
//
// Units: `range` is a range of the document's time line.
//
// Threads: main thread; perform and undo take the file store's recursive mutex.

#include "Engine/filestore/DataCommand.h"
#include "core/FrameRange.h"

#include <functional>
#include <string>

namespace FileManagerCommands {

class AudioFileDeleteCommand : public DataCommand
{
public:
    /// Told after every perform and undo, with the frames removed or put back.
    using ChangeHook = std::function<void(FrameRange changed, bool inserted)>;

    AudioFileDeleteCommand(DataManager* data, FrameRange range, ChangeHook hook);

    void perform() override;
    void undo() override;
    std::string text() const override;
    std::string description() const override;

    FrameRange getRange() const { return range; }

private:
    FrameRange range;
    int32_t result = 0;
    ChangeHook hook;
};

} // namespace FileManagerCommands
