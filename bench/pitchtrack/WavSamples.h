#pragma once
// WavSamples: a sound file as a mono data source (channels averaged). A 16-bit PCM WAV file is
// mapped into memory and converted on each read (no decoding pass, no copy of the whole file);
// any other file is decoded on demand through libsndfile, seeking for each read. Reads from
// several threads at once are safe (the libsndfile path serialises them).

#include "Engine/audio/WaveViewModelDataSource.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

struct sf_private_tag;

class WavSamples : public WaveViewModelDataSource
{
public:
    WavSamples() = default;
    ~WavSamples() override;
    WavSamples(const WavSamples&) = delete;
    WavSamples& operator=(const WavSamples&) = delete;

    /// False (with a message on stderr) when the file cannot be opened.
    bool open(const std::string& path);

    int getFrameCount() override { return frames; }
    int getSampleRate() override { return rate; }
    void readFrames(float* destination, int startFrame, int frameCount, bool mixToMono, bool alternate) override;

    double seconds() const { return rate > 0 ? static_cast<double>(frames) / rate : 0.0; }

private:
    /// Maps the file when it is 16-bit PCM WAV; false otherwise.
    bool mapPcm16(const std::string& path);

    std::mutex mutex;
    sf_private_tag* file = nullptr;
    void* mapping = nullptr;
    size_t mappingBytes = 0;
    const int16_t* pcm = nullptr;
    int frames = 0;
    int rate = 0;
    int channels = 1;
    std::vector<float> interleaved;
};
