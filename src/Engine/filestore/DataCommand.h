#pragma once
// FileManagerCommands::DataCommand: the part of an undoable audio edit that keeps its own block
// list in the track's DataManager.
//
// A registered command takes the next command id, owns the command-list entry under it (created
// empty with the end frame it is given) and names its own output file (or -1). When it is
// destroyed it takes the store's mutex, unregisters, and -- unless the DataManager's
// releaseSuspended is set -- erases its list entry and releases every file that list read plus
// its output file, so that the temp files shrink to what is still read. A DataManager destroyed
// before its commands marks them store-gone; they then leave it alone.
//
// Threads: main thread; the file store's mutex is held around every use.

#include "Engine/filestore/Command.h"

#include <cstdint>

class BlockList;
class DataManager;

namespace FileManagerCommands {

class DataCommand : public Command
{
public:
    ~DataCommand() override;

    /// Called by a DataManager that is being destroyed.
    void setStoreGone() { storeGone = true; }
    bool isStoreGone() const { return storeGone; }
    int getCommandId() const { return commandId; }
    int getOutputFile() const { return outputFile; }

protected:
    /// Not registered with any DataManager.
    DataCommand() = default;
    /// Registers with data (the caller holds the store's mutex): an empty command list whose end
    /// frame is listEndFrame; outputFile is the file this command writes, or -1.
    DataCommand(DataManager* data, int32_t listEndFrame, int outputFile = -1);

    /// This command's entry in the DataManager's command lists (valid while registered).
    BlockList& list();

    DataManager* data = nullptr; ///< not owned; null when not registered
    int commandId = -1;
    int outputFile = -1;
    bool storeGone = false; ///< the DataManager is gone; do not unregister from it
};

} // namespace FileManagerCommands
