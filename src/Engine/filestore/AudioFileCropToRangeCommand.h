#pragma once
// FileManagerCommands::AudioFileCropToRangeCommand: keeps only [start, end) of the document
// ("Crop to %s - %s"): two delete parts, the right end [end, length) and the left [0, start); the
// other tracks are cut the same way. Selection: none after perform, [start, end) after undo.
//
// Threads: main thread; perform and undo take the file store's recursive mutex.

#include "Engine/filestore/AudioFileModifyFileLengthCommand.h"
#include "Engine/filestore/DataDeleteCommand.h"

#include <memory>

namespace FileManagerCommands {

class AudioFileCropToRangeCommand : public Command, public AudioFileModifyFileLengthCommand
{
public:
    AudioFileCropToRangeCommand(AudioEditDocument* document, int32_t start, int32_t end);
    ~AudioFileCropToRangeCommand() override;

    void perform() override;
    void undo() override;
    std::string text() const override;
    void relink(const IdMap& map, std::int64_t context) override;

    FrameRange getRange() const { return kept; }

private:
    FrameRange kept;
    std::unique_ptr<DataDeleteCommand> left;
    std::unique_ptr<DataDeleteCommand> right;
};

} // namespace FileManagerCommands
