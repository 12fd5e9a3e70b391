#include "Engine/filestore/DataCommand.h"

#include "Engine/filestore/DataManager.h"
#include "Engine/filestore/FileManagerBase.h"

#include <QMutexLocker>
#include <QRecursiveMutex>

#include <algorithm>
#include <memory>
#include <vector>

namespace FileManagerCommands {

DataCommand::DataCommand(DataManager* d, int32_t listEndFrame, int output)
    : data(d), outputFile(output)
{
    if (!data)
        return;
    commandId = data->takeCommandId();
    BlockList& entry = data->commandLists()[commandId];
    entry = BlockList();
    entry.endFrame = listEndFrame;
    data->commands()[commandId] = this;
}

BlockList& DataCommand::list()
{
    return data->commandLists()[commandId];
}

DataCommand::~DataCommand()
{
    if (!data || storeGone)
        return;
    FileManagerBase* store = data->getStore();
    std::unique_ptr<QMutexLocker<QRecursiveMutex>> lock;
    if (store && store->mutex())
        lock = std::make_unique<QMutexLocker<QRecursiveMutex>>(store->mutex());

    auto registered = data->commands().find(commandId);
    if (registered != data->commands().end() && registered->second == this)
        data->commands().erase(registered);
    if (data->releaseSuspended)
        return;

    std::vector<int> files;
    if (outputFile >= 0)
        files.push_back(outputFile);
    auto entry = data->commandLists().find(commandId);
    if (entry != data->commandLists().end()) {
        entry->second.referencedFiles(files);
        data->commandLists().erase(entry);
    } else {
        std::sort(files.begin(), files.end());
    }
    for (int file : files)
        data->releaseFile(file);
}

} // namespace FileManagerCommands
