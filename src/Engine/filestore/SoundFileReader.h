#pragma once
// SoundFileReader: the FileManagerReader over one open sound file, through which the encoders pull
// the frames of a saved document.
//
// The file is not owned and must stay open while the reader is used. Rate and channels come from
// the file's info; the bit depth is the WAV bit depth (16, 24, 32) or 0 for other files.
//
// Threads: one thread at a time, the one that holds the file's store mutex.

#include "Engine/filestore/FileManagerReader.h"

class SoundFile;

class SoundFileReader : public FileManagerReader
{
public:
    explicit SoundFileReader(SoundFile* file) : file(file) {}
    ~SoundFileReader() override = default;

    int getSampleRate() override;
    int getChannelCount() override;
    int getBitDepth() override;
    void setScaleFloatToIntRead(bool scale) override;
    /// Seeks to frame 0.
    void rewind() override;
    int64_t readFloat(float* destination, int64_t frames) override;
    int64_t readShort(int16_t* destination, int64_t frames) override;

private:
    SoundFile* file;
};
