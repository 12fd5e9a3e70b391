#pragma once
// FileManagerReader: the source from which every encoder pulls the frames it writes (an open sound
// file, rendered or copied audio).
//
// Frames are interleaved: one frame holds getChannelCount() samples. Float samples are at full
// scale -1..1; 16-bit samples at full scale -32768..32767.
//
// Thread contract: none of its own; an encoder uses one reader on one thread from rewind to the
// last read.

#include <cstdint>

class FileManagerReader
{
public:
    virtual ~FileManagerReader() = default;

    /// Frames per second.
    virtual int getSampleRate() = 0;
    /// Samples per frame.
    virtual int getChannelCount() = 0;
    /// Bits per sample of the source (16, 24 or 32), or 0 when it has no such depth.
    virtual int getBitDepth() = 0;
    /// Over an open float WAV file: whether readShort takes libsndfile's scaling, which brings
    /// the file's loudest sample to full scale. The readers over a document ignore it (their
    /// 16-bit reads always use the fixed scale). No encoder asks for it, since it changes the
    /// level: they read floats and convert them themselves (IntegerSamples).
    virtual void setScaleFloatToIntRead(bool scale) = 0;
    /// Moves back to the first frame.
    virtual void rewind() = 0;
    /// Reads up to `frames` frames into `destination` (frames x channels floats); returns the
    /// frames read (0 at the end).
    virtual int64_t readFloat(float* destination, int64_t frames) = 0;
    /// The same as 16-bit integers.
    virtual int64_t readShort(int16_t* destination, int64_t frames) = 0;
};
