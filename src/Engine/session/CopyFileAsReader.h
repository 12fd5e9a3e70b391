#pragma once
// CopyFileAsReader: the encoders' reader over a document's current audio -- the frames of its
// primary track's file store, from frame 0 of its time line.
//
// 16-bit reads scale the samples so that the track's loudest sample reaches full scale (the peak
// is measured once, over the whole track, on the first such read). A silent track reads as zeros.
//
// Threads: the exporting thread (the main thread); the store's own mutex guards each read. The
// document must outlive the reader and must not be played or edited while it is read.

#include "Engine/filestore/FileManagerReader.h"

#include <vector>

class FileSessionImplementation;

class CopyFileAsReader : public FileManagerReader
{
public:
    explicit CopyFileAsReader(FileSessionImplementation* session) : session(session) {}
    ~CopyFileAsReader() override = default;

    int getSampleRate() override;
    int getChannelCount() override;
    /// The primary store's bits per sample (16, 24 or 32) when it can tell, else 0.
    int getBitDepth() override;
    /// Measures the peak when not measured yet.
    void setScaleFloatToIntRead(bool scale) override;
    void rewind() override { position = 0; }
    /// Reads `frames` frames from the current position (zeros past the audio); answers `frames`.
    int64_t readFloat(float* destination, int64_t frames) override;
    /// As readFloat, scaled by 32767 / peak and rounded half away from zero.
    int64_t readShort(int16_t* destination, int64_t frames) override;

    /// The largest absolute sample of the track; -999 until measured.
    float getPeak() const { return peak; }

private:
    void measurePeak();

    FileSessionImplementation* session; // not owned
    float peak = -999.0f;
    std::vector<float> buffer;
    int64_t position = 0;
};
