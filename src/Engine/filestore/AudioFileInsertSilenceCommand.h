#pragma once
// FileManagerCommands::AudioFileInsertSilenceCommand: inserts `length` frames of silence at a
// position ("Insert silence at %s"). The silence is written into a temp file of the command's
// own at every perform; the other tracks get silence of the same length. With selectInserted the
// silence is selected after perform and the selection cleared after undo; otherwise the
// selection is left alone.
//
// Threads: main thread; perform and undo take the file store's recursive mutex.

#include "Engine/filestore/AudioFileModifyFileLengthCommand.h"
#include "Engine/filestore/DataInsertCommand.h"

namespace FileManagerCommands {

class AudioFileInsertSilenceCommand : public DataInsertCommand, public AudioFileModifyFileLengthCommand
{
public:
    AudioFileInsertSilenceCommand(AudioEditDocument* document, int32_t length, int32_t position, bool selectInserted);

    void perform() override;
    void undo() override;
    std::string text() const override;
    void relink(const IdMap& map, std::int64_t context) override;

private:
    bool selectInserted;
};

} // namespace FileManagerCommands
