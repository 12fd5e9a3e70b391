#pragma once
// FileManagerCommands::AudioFileFadeInOutCommand: "Fade in %s - %s" / "Fade out %s - %s". The gain
// of the range's k-th frame is 0.5 + 0.5 cos(2 pi (k + k0) / (2N - 1)) with N the range's length,
// k0 = N for a fade in and 0 for a fade out: a fade out runs from 1 down to almost 0, a fade in
// from almost 0 up to exactly 1 at its last frame. All channels of a frame get the same gain.
//
// Threads: main thread.

#include "Engine/filestore/AudioFileTransformCommand.h"

namespace FileManagerCommands {

class AudioFileFadeInOutCommand : public AudioFileTransformCommand
{
public:
    AudioFileFadeInOutCommand(AudioEditDocument* document, int32_t start, int32_t end, bool fadeIn);

    /// The gain of frame k of a fade of n frames.
    static float gain(int64_t k, int64_t n, bool fadeIn);

protected:
    void transformChunk(float* samples, int frames, int channels, int64_t position) override;

private:
    bool fadeIn;
};

} // namespace FileManagerCommands
