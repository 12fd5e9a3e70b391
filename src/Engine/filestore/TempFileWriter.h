#pragma once
// TempFileWriter: writes the frames of an edit into a temp file of a file store so that the store
// reads back exactly the values written: 16-bit and 24-bit files take integers rounded from the
// floats the store reads (x 32768, x 8388608), clamped to the sample range rather than wrapped;
// float files take the floats as they are.
//
// Units: frames; samples interleaved with the file's channel count.
//
// Threads: the caller holds the store's recursive mutex.

class SoundFile;

class TempFileWriter
{
public:
    /// Empties the file and puts the write position at frame 0.
    static void restart(SoundFile& file);
    /// Appends frames frames of samples (file's channels each); answers the frames written and
    /// grows the file's recorded length by them.
    static int append(SoundFile& file, const float* samples, int frames);
    /// Appends frames frames of silence, at most 10000 frames a write.
    static int appendSilence(SoundFile& file, int frames);
};
