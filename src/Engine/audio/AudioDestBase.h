#pragma once
// AudioDestBase: something float audio can be appended to (the file store's recording file; a
// generated sound being inserted). One operation.
//
// Threads: the owner's; the file store appends on the main thread under its own mutex.

class AudioDestBase
{
public:
    virtual ~AudioDestBase() = default;

    /// Appends `frames` interleaved frames (the destination's channel count a frame) and, when
    /// `sync` is set, makes them durable (header rewritten, file flushed). Answers the frames
    /// written; 0 in the base, which stores nothing.
    virtual int appendFloatFrames(const float* samples, int frames, bool sync)
    {
        (void)samples;
        (void)frames;
        (void)sync;
        return 0;
    }
};
