#pragma once
// FileManagerCommands::AudioFileCutCommand: the delete command under the text "Cut %s - %s" (the
// cut's copy is the document's pending copy command, made before).
//
// Threads: main thread.

#include "Engine/filestore/AudioFileDeleteCommand.h"

namespace FileManagerCommands {

class AudioFileCutCommand : public AudioFileDeleteCommand
{
public:
    AudioFileCutCommand(AudioEditDocument* document, int32_t start, int32_t end);
};

} // namespace FileManagerCommands
