#pragma once
// FileManagerCommands::AudioFileReplaceWithSilenceCommand: "Silence %s - %s" -- the range becomes
// silence (nothing is read).
//
// Threads: main thread.

#include "Engine/filestore/AudioFileTransformCommand.h"

namespace FileManagerCommands {

class AudioFileReplaceWithSilenceCommand : public AudioFileTransformCommand
{
public:
    AudioFileReplaceWithSilenceCommand(AudioEditDocument* document, int32_t start, int32_t end);

protected:
    bool transformRange(FileManager& store, SoundFile& output) override;
};

} // namespace FileManagerCommands
