#pragma once
// FileManagerCommands::AudioFileDeleteCommand: the undoable removal of a range of frames from a
// document ("Delete %s - %s"). No audio is copied: the removed blocks stay in the command's list
// (their files stay readable) until the command is dropped from the history. The document's
// other tracks lose the same frames; its note sliders and markers follow.
//
// Selection: after perform none; after undo the restored frames.
//
// Units: `range` is a range of the document's time line.
//
// Threads: main thread; perform and undo take the file store's recursive mutex.

#include "Engine/filestore/AudioFileModifyFileLengthCommand.h"
#include "Engine/filestore/DataDeleteCommand.h"

namespace FileManagerCommands {

class AudioFileDeleteCommand : public DataDeleteCommand, public AudioFileModifyFileLengthCommand
{
public:
    AudioFileDeleteCommand(AudioEditDocument* document, int32_t start, int32_t end);

    void perform() override;
    void undo() override;
    std::string text() const override;
    void relink(const IdMap& map, std::int64_t context) override;

protected:
    AudioFileDeleteCommand(AudioEditDocument* document, int32_t start, int32_t end, int textId);
};

} // namespace FileManagerCommands
