// The record and delete commands of the document's audio.
#include "Engine/filestore/AudioFileDeleteCommand.h"
#include "Engine/filestore/AudioFileRecordCommand.h"

#include "Engine/filestore/DataManager.h"
#include "Engine/filestore/FileManagerBase.h"

#include <QMutexLocker>
#include <QRecursiveMutex>

#include <memory>

namespace FileManagerCommands {

namespace AudioFileEditCommandsDetail {

// The store's recursive mutex for the scope (none for a command without a data manager).
std::unique_ptr<QMutexLocker<QRecursiveMutex>> lockStore(DataManager* data)
{
    FileManagerBase* store = data ? data->getStore() : nullptr;
    if (!store || !store->mutex())
        return nullptr;
    return std::make_unique<QMutexLocker<QRecursiveMutex>>(store->mutex());
}

std::string rangeText(const FrameRange& range)
{
    return std::to_string(range.start) + "-" + std::to_string(range.end);
}

} // namespace AudioFileEditCommandsDetail

AudioFileRecordCommand::AudioFileRecordCommand(DataManager* d, int recordedFile_, int fileStart_, int fileSize_,
                                               FrameRange range_, int takeNumber_, int flag_, ChangeHook hook_)
    : DataCommand(d, range_.end)
    , recordedFile(recordedFile_)
    , fileStart(fileStart_)
    , fileSize(fileSize_)
    , range(range_)
    , takeNumber(takeNumber_)
    , flag(flag_)
    , hook(std::move(hook_))
{
}

void AudioFileRecordCommand::perform()
{
    if (!data)
        return;
    // The first run found the take in the document already; only a redo puts it back.
    if (undone) {
        {
            auto lock = AudioFileEditCommandsDetail::lockStore(data);
            result = data->insertRange(list(), range, true);
        }
        undone = false;
    }
    if (hook)
        hook(range, true);
}

void AudioFileRecordCommand::undo()
{
    if (!data)
        return;
    {
        auto lock = AudioFileEditCommandsDetail::lockStore(data);
        data->deleteRange(range, &list(), true);
    }
    undone = true;
    if (hook)
        hook(range, false);
}

std::string AudioFileRecordCommand::text() const
{
    return "Record take " + std::to_string(takeNumber);
}

std::string AudioFileRecordCommand::description() const
{
    return "take " + std::to_string(takeNumber) + " frames " + AudioFileEditCommandsDetail::rangeText(range) +
           " (file " + std::to_string(recordedFile) + " from " + std::to_string(fileStart) + ")";
}

AudioFileDeleteCommand::AudioFileDeleteCommand(DataManager* d, FrameRange range_, ChangeHook hook_)
    : DataCommand(d, range_.end), range(range_), hook(std::move(hook_))
{
}

void AudioFileDeleteCommand::perform()
{
    if (!data)
        return;
    {
        auto lock = AudioFileEditCommandsDetail::lockStore(data);
        result = data->deleteRange(range, &list(), true);
    }
    if (hook)
        hook(range, false);
}

void AudioFileDeleteCommand::undo()
{
    if (!data)
        return;
    {
        auto lock = AudioFileEditCommandsDetail::lockStore(data);
        data->undoDelete(list(), range, result);
    }
    if (hook)
        hook(range, true);
}

std::string AudioFileDeleteCommand::text() const
{
    return "Delete";
}

std::string AudioFileDeleteCommand::description() const
{
    return "frames " + AudioFileEditCommandsDetail::rangeText(range);
}

} // namespace FileManagerCommands
