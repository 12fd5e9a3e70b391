#pragma once
// FileManagerCommands::DataCommand: the part of an undoable audio edit that keeps its own block
// list in the track's DataManager.
//
// A registered command takes the next command id, owns the command-list entry under it (created
// empty with the end frame it is given) and names its own output file (or -1). When it is
// destroyed it takes the store's mutex, unregisters, and -- unless it keeps its data or the
// DataManager's releaseSuspended is set -- erases its list entry and releases every file that
// list read plus its output file, so that the temp files shrink to what is still read. A
// DataManager destroyed before its commands marks them store-gone; they then leave it alone.
//
// Units: `range` is a range of the track's time line (sample frames); `result` is what the last
// range operation of the DataManager answered (undo hands it back).
//
// Threads: main thread; the file store's mutex is held around every use of the lists.

#include "Engine/filestore/Command.h"
#include "Engine/filestore/StoreMutex.h"
#include "core/FrameRange.h"

#include <QMutexLocker>

#include <cstdint>
#include <memory>
#include <string>

class BlockList;
class DataManager;

namespace FileManagerCommands {

class DataCommand : public Command
{
public:
    ~DataCommand() override;

    /// The log text: text(), a blank, the range as "[%i,%i]", "@" and the document's length in
    /// frames at the time of the call.
    std::string description() const override;

    /// Called by a DataManager that is being destroyed.
    void setStoreGone() { storeGone = true; }
    bool isStoreGone() const { return storeGone; }
    int getCommandId() const { return commandId; }
    int getOutputFile() const { return outputFile; }
    FrameRange getRange() const { return range; }
    /// The command's data stays registered with the DataManager when it is destroyed.
    void setKeepData(bool keep) { keepData = keep; }
    DataManager* getDataManager() const { return data; }

protected:
    /// Not registered with any DataManager.
    DataCommand() = default;
    /// Registers with data (the caller holds the store's mutex): an empty command list whose end
    /// frame is listEndFrame; outputFile is the file this command writes, or -1.
    DataCommand(DataManager* data, int32_t listEndFrame, int outputFile = -1);
    /// As above with the command's range (the list's end frame is the range's end).
    DataCommand(DataManager* data, FrameRange range, int outputFile);

    /// This command's entry in the DataManager's command lists (valid while registered).
    BlockList& list();
    const BlockList& list() const;
    /// The store's recursive mutex for the scope; null for a command without a store.
    std::unique_ptr<QMutexLocker<StoreMutex>> lockStore() const;

    DataManager* data = nullptr; ///< not owned; null when not registered
    int commandId = -1;
    FrameRange range;
    int outputFile = -1;
    bool storeGone = false; ///< the DataManager is gone; do not unregister from it
    bool keepData = false;
    int32_t result = 0;
};

/// The store's recursive mutex of data for the scope; null without a store.
std::unique_ptr<QMutexLocker<StoreMutex>> lockStoreOf(DataManager* data);

} // namespace FileManagerCommands
