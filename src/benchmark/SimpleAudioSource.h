#pragma once
// SimpleAudioSource: a test sound file held in memory as mono float samples, read by the FFT and
// pitch benchmarks. Stereo files are mixed ((left + right) / 2); files with more channels load
// as an empty source. A format libsndfile cannot read (M4A, MP3 ...) is first converted by ffmpeg
// into a WAV copy in this user's private temporary folder (mode 0700), which is removed as soon
// as the samples are read.
//
// Reads outside 0 .. frameCount - 1 deliver zeros.
//
// Threads: load on one thread; afterwards any number of threads may read at the same time (the
// reads only read the sample vector).

#include "benchmark/TestAudioSource.h"
#include "platform/vector/aligned_allocator.h"

#include <QString>

#include <sndfile.h>

class SimpleAudioSource : public TestAudioSource
{
public:
    SimpleAudioSource() = default;
    /// Removes a converted copy that still exists.
    ~SimpleAudioSource() override;

    /// Reads the file at `path`; false when it does not exist, cannot be read or converted.
    bool load(const QString& path);
    bool loadFile(const char* path);

    int getFrameCount() override { return frameCount; }
    bool isReady() override { return true; }
    bool isReadyForDisplay() override { return true; }
    void readFrames(float* destination, int startFrame, int count, bool mixToMono, bool alternateChannels) override;
    int getSampleRate() override { return sampleRate; }
    /// The rate, the file's channel count and, for a WAV file, its bit depth and float flag.
    bool getFileInfo(int* rate, int* channels, int* bitDepth, char* isFloat) override;
    /// readFrames of sampleCount frames at *position, then *position += sampleCount; true while
    /// the new position lies before the end.
    bool renderPlayback(float* buffer, unsigned sampleCount, int* position) override;
    void setLength(int length) override;

    const aligned_vector<float>& getSamples() const { return samples; }

    int sampleRate = 0;
    int frameCount = 0;
    aligned_vector<float> samples;
    SF_INFO info{};
    QString convertedFile; ///< temporary converted copy while one exists

private:
    void removeConvertedFile();
};
