#pragma once
// FileManagerCommands::DataPasteIntoCommand: inserts a block list into one track's time line at
// range.start (the blocks must start there; range.length() frames). Undo takes them out again.
//
// Threads: main thread; perform and undo take the track store's recursive mutex.

#include "Engine/filestore/DataCommand.h"

namespace FileManagerCommands {

class DataPasteIntoCommand : public DataCommand
{
public:
    /// blocks start at range.start; outputFile is a file the command brought in, or -1.
    DataPasteIntoCommand(DataManager* data, const BlockList& blocks, FrameRange range, int outputFile = -1);

    void perform() override;
    void undo() override;

protected:
    /// An empty list over range; the subclass fills it.
    DataPasteIntoCommand(DataManager* data, FrameRange range, int outputFile);
};

} // namespace FileManagerCommands
