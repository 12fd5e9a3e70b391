#pragma once
// FileManagerCommands::DataCommand: the part of an undoable audio edit that keeps its own block
// list in the track's DataManager. Only what the DataManager relies on is declared here: a
// DataManager destroyed before its commands marks them store-gone, so that they leave it alone
// when they are destroyed later.
//
// Threads: main thread; the file store's mutex is held around every use.

#include "Engine/filestore/Command.h"

namespace FileManagerCommands {

class DataCommand : public Command
{
public:
    /// Called by a DataManager that is being destroyed.
    void setStoreGone() { storeGone = true; }
    bool isStoreGone() const { return storeGone; }

protected:
    bool storeGone = false; ///< the DataManager is gone; do not unregister from it
};

} // namespace FileManagerCommands
