#pragma once
// FileManagerCommands::AudioFilePasteIntoCommand: inserts a copy's blocks at a position ("Paste at
// %s"); range = [position, position + copied length). The pasted frames are selected after
// perform (the views show the whole file), the selection is cleared after undo.
//
// Threads: main thread; perform and undo take the file store's recursive mutex.

#include "Engine/filestore/AudioFilePasteMarkersCommand.h"
#include "Engine/filestore/DataPasteIntoCommand.h"

namespace FileManagerCommands {

class AudioFilePasteIntoCommand : public DataPasteIntoCommand, public AudioFilePasteMarkersCommand
{
public:
    /// The copy is read only here: deleting it later does not affect the command.
    AudioFilePasteIntoCommand(AudioEditDocument* document, int32_t position, const AudioFileCopyCommand& copy);

    void perform() override;
    void undo() override;
    std::string text() const override;
    void relink(const IdMap& map, std::int64_t context) override;
};

} // namespace FileManagerCommands
