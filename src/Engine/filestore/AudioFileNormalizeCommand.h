#pragma once
// FileManagerCommands::AudioFileNormalizeCommand: "Normalize %s - %s" -- every sample times a
// gain: gainLeft for all channels, or with `separate` (two channels and two different gains
// asked for) gainLeft for the left and gainRight for the right channel. No clipping in float
// stores; integer stores clamp at their sample range. A gain that is not a finite number leaves
// its samples as they are, so no inf or NaN ever reaches a file.
//
// Threads: main thread.

#include "Engine/filestore/AudioFileTransformCommand.h"

namespace FileManagerCommands {

class AudioFileNormalizeCommand : public AudioFileTransformCommand
{
public:
    AudioFileNormalizeCommand(AudioEditDocument* document, int32_t start, int32_t end, bool separateRequested,
                              float gainLeft, float gainRight);

    bool isSeparate() const { return separate; }

protected:
    void transformChunk(float* samples, int frames, int channels, int64_t position) override;

private:
    float gainLeft;
    float gainRight;
    bool separate;
};

} // namespace FileManagerCommands
