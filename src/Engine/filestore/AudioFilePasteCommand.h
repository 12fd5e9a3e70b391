#pragma once
// FileManagerCommands::AudioFilePasteCommand: the undoable insertion of copied blocks into a
// document at a frame (the copy of the same document, or a range imported from another one).
//
// Units: the blocks must start at `at`; range = [at, at + length) of the document's time line.
//
// Threads: main thread; perform and undo take the file store's recursive mutex.

#include "Engine/filestore/DataCommand.h"
#include "core/FrameRange.h"

#include <functional>
#include <string>

namespace FileManagerCommands {

class AudioFilePasteCommand : public DataCommand
{
public:
    using ChangeHook = std::function<void(FrameRange changed, bool inserted)>;

    /// outputFile: the file the paste brought into this store (an import), else -1.
    AudioFilePasteCommand(DataManager* data, const BlockList& blocks, FrameRange range, int outputFile,
                          ChangeHook hook);

    void perform() override;
    void undo() override;
    std::string text() const override { return "Paste"; }
    std::string description() const override;

    FrameRange getRange() const { return range; }

private:
    FrameRange range;
    int32_t result = 0;
    ChangeHook hook;
};

} // namespace FileManagerCommands
