#pragma once
// FileManagerCommands::AudioFilePasteOverCommand: replaces [start, end) by a copy's blocks ("Paste
// over %s - %s"). The pasted frames are selected after perform, the replaced ones after undo.
//
// Threads: main thread; perform and undo take the file store's recursive mutex.

#include "Engine/filestore/AudioFilePasteMarkersCommand.h"
#include "Engine/filestore/DataDeleteCommand.h"
#include "Engine/filestore/DataPasteIntoCommand.h"

#include <memory>

namespace FileManagerCommands {

class AudioFilePasteOverCommand : public DataPasteIntoCommand, public AudioFilePasteMarkersCommand
{
public:
    AudioFilePasteOverCommand(AudioEditDocument* document, int32_t start, int32_t end, const AudioFileCopyCommand& copy);
    ~AudioFilePasteOverCommand() override;

    void perform() override;
    void undo() override;
    std::string text() const override;
    std::string description() const override;
    void relink(const IdMap& map, std::int64_t context) override;

    FrameRange getReplacedRange() const { return replaced->getRange(); }

private:
    std::unique_ptr<DataDeleteCommand> replaced;
};

} // namespace FileManagerCommands
