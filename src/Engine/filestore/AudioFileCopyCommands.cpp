// The copy and paste commands of the document's audio.
#include "Engine/filestore/AudioFileCopyCommand.h"
#include "Engine/filestore/AudioFilePasteCommand.h"

#include "Engine/filestore/DataManager.h"
#include "Engine/filestore/FileManagerBase.h"

#include <QMutexLocker>
#include <QRecursiveMutex>

#include <memory>

namespace FileManagerCommands {

namespace AudioFileCopyCommandsDetail {
std::unique_ptr<QMutexLocker<QRecursiveMutex>> lockStore(DataManager* data)
{
    FileManagerBase* store = data ? data->getStore() : nullptr;
    if (!store || !store->mutex())
        return nullptr;
    return std::make_unique<QMutexLocker<QRecursiveMutex>>(store->mutex());
}
} // namespace AudioFileCopyCommandsDetail

AudioFileCopyCommand::AudioFileCopyCommand(DataManager* d, FrameRange range_, int mask_, std::string name)
    : DataCommand(d, range_.end), range(range_), mask(mask_), sourceName(std::move(name))
{
}

void AudioFileCopyCommand::perform()
{
    if (!data)
        return;
    auto lock = AudioFileCopyCommandsDetail::lockStore(data);
    data->copyRange(range, list());
}

std::string AudioFileCopyCommand::description() const
{
    return sourceName + " frames " + std::to_string(range.start) + "-" + std::to_string(range.end);
}

AudioFilePasteCommand::AudioFilePasteCommand(DataManager* d, const BlockList& blocks, FrameRange range_,
                                             int output, ChangeHook hook_)
    : DataCommand(d, blocks.endFrame, output), range(range_), hook(std::move(hook_))
{
    if (data)
        list() = blocks;
}

void AudioFilePasteCommand::perform()
{
    if (!data)
        return;
    {
        auto lock = AudioFileCopyCommandsDetail::lockStore(data);
        result = data->insertRange(list(), range, true);
    }
    if (hook)
        hook(range, true);
}

void AudioFilePasteCommand::undo()
{
    if (!data)
        return;
    {
        auto lock = AudioFileCopyCommandsDetail::lockStore(data);
        data->undoInsert(range, result);
    }
    if (hook)
        hook(range, false);
}

std::string AudioFilePasteCommand::description() const
{
    return "frames " + std::to_string(range.start) + "-" + std::to_string(range.end);
}

} // namespace FileManagerCommands
