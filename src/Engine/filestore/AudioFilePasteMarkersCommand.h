#pragma once
// FileManagerCommands::AudioFilePasteMarkersCommand: the length part of the two paste commands.
// Its constructor makes the live note sliders (while temporal) and markers follow the paste: the
// replaced range's ones go, those behind the paste point make room, and the copy's ones are added
// at the paste point; the before and after snapshots bracket that.
//
// Threads: main thread.

#include "Engine/filestore/AudioFileModifyFileLengthCommand.h"

namespace FileManagerCommands {

class AudioFileCopyCommand;

class AudioFilePasteMarkersCommand : public AudioFileModifyFileLengthCommand
{
protected:
    /// pasted: where the copy goes; replaced: what it replaces (empty for a paste into).
    AudioFilePasteMarkersCommand(AudioEditDocument* document, int textId, FrameRange pasted, FrameRange replaced,
                                 const AudioFileCopyCommand& copy);
};

} // namespace FileManagerCommands
