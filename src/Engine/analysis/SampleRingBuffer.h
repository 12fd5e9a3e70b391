#pragma once
// SampleRingBuffer: the newest `capacity` samples of a growing stream of floats, with the frame
// positions they belong to, so that the latest part of a take can be read back by frame range
// without going to the file.
//
// The valid samples are the writeIndex samples before writeIndex while the buffer has not wrapped,
// or all capacity samples ending just before writeIndex (cyclically) once it has. They cover the
// frames [firstFrame, endFrame).
//
// Units: one sample per frame (the caller's mono mix); frame positions are frames of the caller's
// time line (the file store's).
//
// Threads: no locking of its own. The recording cache (RecordingDestCache) guards it with its
// read-write lock: writes under the write lock, reads under the read lock. Nothing but resize
// allocates.

#include "core/FrameRange.h"

#include <vector>

class SampleRingBuffer
{
public:
    /// capacity samples, all zero; nothing written.
    explicit SampleRingBuffer(int capacity = 0);

    /// New capacity (negative counts as 0), emptied. Allocates when it grows.
    void resize(int capacity);
    /// Empties the buffer (the samples stay allocated).
    void reset();

    /// Appends n samples. More than the capacity keeps only their last capacity samples.
    void write(const float* samples, int n);
    /// write, then the frame positions: the newest sample ends at endFrame (negative: the previous
    /// end frame + n).
    void write(const float* samples, int n, int endFrame);

    /// The n newest samples, oldest first; false (nothing copied) when n exceeds what is kept.
    bool readLatest(float* destination, int n) const;
    /// count samples starting `back` samples before the newest end; false (nothing copied) when
    /// `back` reaches beyond what is kept or count is negative or runs past the newest sample.
    bool readBack(float* destination, int back, int count) const;
    /// The samples of the frames in range; false (nothing copied) unless [firstFrame, endFrame)
    /// holds the whole range.
    bool readRange(float* destination, const FrameRange& range) const;

    int getCapacity() const { return capacity; }
    int getWriteIndex() const { return writeIndex; }
    bool isWrapped() const { return wrapped; }
    int getFirstFrame() const { return firstFrame; }
    int getEndFrame() const { return endFrame; }
    /// Samples kept: capacity once wrapped, else writeIndex.
    int getKeptCount() const { return wrapped ? capacity : writeIndex; }

private:
    /// count samples from data[start] on, continuing at data[0] past the end.
    void copyOut(float* destination, int start, int count) const;

    std::vector<float> data;
    int writeIndex = 0;
    int capacity = 0;
    bool wrapped = false;
    int firstFrame = 0;
    int endFrame = 0;
};
