#pragma once
// FileManagerCommands::AudioFileReverseCommand: "Reverse %s - %s" -- the frames of the range in
// reverse order, each frame keeping its channels. Chunks are taken from the range's end, so the
// last chunk of the range becomes the first of the output.
//
// Threads: main thread.

#include "Engine/filestore/AudioFileTransformCommand.h"

namespace FileManagerCommands {

class AudioFileReverseCommand : public AudioFileTransformCommand
{
public:
    AudioFileReverseCommand(AudioEditDocument* document, int32_t start, int32_t end);

protected:
    bool transformRange(FileManager& store, SoundFile& output) override;
};

} // namespace FileManagerCommands
