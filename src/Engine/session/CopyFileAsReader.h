#pragma once
// CopyFileAsReader: the encoders' reader over a document's current audio -- the frames of its
// primary track's file store, from frame 0 of its time line.
//
// 16-bit reads take the samples at the fixed 16-bit scale (IntegerSamples): the level stays the
// track's, and a 16-bit track reads back exactly.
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
    /// Does nothing: 16-bit reads are never scaled to the track's peak.
    void setScaleFloatToIntRead(bool scale) override;
    void rewind() override { position = 0; }
    /// Reads `frames` frames from the current position (zeros past the audio); answers `frames`.
    int64_t readFloat(float* destination, int64_t frames) override;
    /// As readFloat, as 16-bit samples (x 32768, rounded, clamped).
    int64_t readShort(int16_t* destination, int64_t frames) override;

private:
    FileSessionImplementation* session; // not owned
    std::vector<float> buffer;
    int64_t position = 0;
};
