#pragma once
// RenderedBufferReader: the encoders' reader over a mix that was rendered into memory (what the
// document's played tracks sound like together).
//
// Reads past the end of the buffer yield silence and still answer the frames asked for. 16-bit
// reads take the samples at the fixed 16-bit scale (IntegerSamples): the level stays the mix's.
//
// Threads: one thread at a time; it owns its samples.

#include "Engine/filestore/FileManagerReader.h"

#include <vector>

class RenderedBufferReader : public FileManagerReader
{
public:
    /// `samples` holds frames x channels interleaved floats; `bitDepth` is that of the document's
    /// file (0 when unknown).
    RenderedBufferReader(std::vector<float> samples, int frames, int channels, int rate, int bitDepth);
    ~RenderedBufferReader() override = default;

    int getSampleRate() override { return sampleRate; }
    int getChannelCount() override { return channelCount; }
    int getBitDepth() override { return bitDepth; }
    /// Does nothing: 16-bit reads are never scaled to the mix's peak.
    void setScaleFloatToIntRead(bool scale) override;
    void rewind() override { position = 0; }
    /// Copies what is left of `frames` frames, zero-fills the rest; answers `frames`.
    int64_t readFloat(float* destination, int64_t frames) override;
    /// As readFloat, as 16-bit samples (x 32768, rounded, clamped).
    int64_t readShort(int16_t* destination, int64_t frames) override;

private:
    int64_t available(int64_t frames) const;

    std::vector<float> samples;
    int bufferFrames;
    int channelCount;
    int sampleRate;
    int bitDepth;
    int64_t position = 0;
};
