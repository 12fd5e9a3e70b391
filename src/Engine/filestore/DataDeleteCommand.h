#pragma once
// FileManagerCommands::DataDeleteCommand: removes a range of one track's time line; its list keeps
// the removed blocks for undo. An empty range changes nothing. Used alone for the other tracks of
// an edit and as the delete part of crop and paste-over.
//
// Threads: main thread; perform and undo take the track store's recursive mutex.

#include "Engine/filestore/DataCommand.h"

namespace FileManagerCommands {

class DataDeleteCommand : public DataCommand
{
public:
    DataDeleteCommand(DataManager* data, FrameRange range);

    void perform() override;
    void undo() override;
};

} // namespace FileManagerCommands
