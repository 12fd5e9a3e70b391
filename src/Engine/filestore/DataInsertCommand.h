#pragma once
// FileManagerCommands::DataInsertCommand: inserts the frames [fileStart, fileEnd) of one file of
// the track's store at a position: range = [position, position + fileEnd - fileStart).
//
// Threads: main thread; perform and undo take the track store's recursive mutex.

#include "Engine/filestore/DataPasteIntoCommand.h"

namespace FileManagerCommands {

class DataInsertCommand : public DataPasteIntoCommand
{
public:
    DataInsertCommand(DataManager* data, int file, int32_t fileStart, int32_t fileEnd, int32_t position);
};

} // namespace FileManagerCommands
