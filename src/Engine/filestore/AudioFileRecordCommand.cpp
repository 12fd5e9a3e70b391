#include "Engine/filestore/AudioFileRecordCommand.h"

#include "Engine/filestore/DataManager.h"

namespace FileManagerCommands {

AudioFileRecordCommand::AudioFileRecordCommand(DataManager* d, int recordedFile_, int fileStart_, int fileSize_,
                                               FrameRange range_, int takeNumber_, int flag_, ChangeHook hook_)
    : DataCommand(d, range_, -1)
    , recordedFile(recordedFile_)
    , fileStart(fileStart_)
    , fileSize(fileSize_)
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
            auto lock = lockStore();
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
        auto lock = lockStore();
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
    return "take " + std::to_string(takeNumber) + " frames " + std::to_string(range.start) + "-" +
           std::to_string(range.end) + " (file " + std::to_string(recordedFile) + " from " +
           std::to_string(fileStart) + ")";
}

} // namespace FileManagerCommands
