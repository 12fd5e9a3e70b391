#pragma once
// RenderedBufferReader: the encoders' reader over a mix that was rendered into memory (what the
// document's played tracks sound like together).
//
// Reads past the end of the buffer yield silence and still answer the frames asked for. 16-bit
// reads scale the samples so that the loudest one reaches full scale; the peak is never 0 (its
// measurement starts at 1e-9).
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
    /// Measures the peak when not measured yet.
    void setScaleFloatToIntRead(bool scale) override;
    void rewind() override { position = 0; }
    /// Copies what is left of `frames` frames, zero-fills the rest; answers `frames`.
    int64_t readFloat(float* destination, int64_t frames) override;
    /// As readFloat, scaled by 32767 / peak and rounded half away from zero.
    int64_t readShort(int16_t* destination, int64_t frames) override;

private:
    void measurePeak();
    int64_t available(int64_t frames) const;

    std::vector<float> samples;
    int bufferFrames;
    int channelCount;
    int sampleRate;
    int bitDepth;
    float peak = -1.0f;
    int64_t position = 0;
};
