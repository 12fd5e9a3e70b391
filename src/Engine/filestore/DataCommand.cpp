#include "Engine/filestore/DataCommand.h"

#include "Engine/filestore/DataManager.h"
#include "Engine/filestore/FileManagerBase.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace FileManagerCommands {

std::unique_ptr<QMutexLocker<StoreMutex>> lockStoreOf(DataManager* data)
{
    FileManagerBase* store = data ? data->getStore() : nullptr;
    if (!store || !store->mutex())
        return nullptr;
    return std::make_unique<QMutexLocker<StoreMutex>>(store->mutex());
}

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

DataCommand::DataCommand(DataManager* d, FrameRange r, int output) : DataCommand(d, r.end, output)
{
    range = r;
}

BlockList& DataCommand::list()
{
    return data->commandLists()[commandId];
}

const BlockList& DataCommand::list() const
{
    return data->commandLists()[commandId];
}

std::unique_ptr<QMutexLocker<StoreMutex>> DataCommand::lockStore() const
{
    return lockStoreOf(data);
}

std::string DataCommand::description() const
{
    char where[64];
    std::snprintf(where, sizeof where, "[%i,%i]@%i", static_cast<int>(range.start), static_cast<int>(range.end),
                  data ? static_cast<int>(data->getDocument().endFrame) : 0);
    return text() + " " + where;
}

DataCommand::~DataCommand()
{
    if (!data || storeGone)
        return;
    auto lock = lockStore();

    // Unregistered also when the data is kept: the DataManager must never reach a deleted command.
    auto registered = data->commands().find(commandId);
    if (registered != data->commands().end() && registered->second == this)
        data->commands().erase(registered);
    if (keepData || data->releaseSuspended)
        return;

    std::vector<int> files;
    if (outputFile >= 0)
        files.push_back(outputFile);
    if (!data->eraseBlockList(commandId, files))
        std::sort(files.begin(), files.end());
    for (int file : files)
        data->releaseFile(file);
}

} // namespace FileManagerCommands
