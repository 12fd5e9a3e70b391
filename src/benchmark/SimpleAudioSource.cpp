#include "benchmark/SimpleAudioSource.h"

#include "Engine/filestore/SoundFile.h"
#include "Engine/media/FFmpegProcessConverter.h"
#include "core/IOFiles.h"
#include "core/IOTempFiles.h"

#include <QStringList>

#include <algorithm>
#include <cstring>

SimpleAudioSource::~SimpleAudioSource()
{
    removeConvertedFile();
}

void SimpleAudioSource::removeConvertedFile()
{
    if (!convertedFile.isEmpty() && IO::fileExists(convertedFile))
        IO::removeFile(convertedFile);
    convertedFile.clear();
}

bool SimpleAudioSource::load(const QString& path)
{
    if (!IO::fileExists(path))
        return false;
    SoundFile file;
    if (!file.open(path, SFM_READ)) {
        removeConvertedFile();
        // In the private folder, never the current one: the copy is a fixed-format file others
        // must not replace between the conversion and the read.
        const QString folder = IO::privateTempPath();
        if (folder.isEmpty())
            return false;
        convertedFile = IO::makeTempFile(folder + "/XXXXXX.wav");
        if (convertedFile.isEmpty())
            return false;
        if (!FFmpegProcessConverter::convertAudioFile(path, convertedFile, nullptr, QStringList(), 0.0)
            || !file.open(convertedFile, SFM_READ)) {
            removeConvertedFile();
            return false;
        }
    }
    info = file.info;
    sampleRate = info.samplerate;
    const sf_count_t frames = std::max<sf_count_t>(info.frames, 0);
    samples.clear();
    if (info.channels == 2) {
        samples.resize(size_t(frames) * 2);
        const sf_count_t got = file.readf_float(samples.data(), frames);
        for (sf_count_t i = 0; i < got; ++i)
            samples[size_t(i)] = (samples[size_t(2 * i)] + samples[size_t(2 * i + 1)]) * 0.5f;
        samples.resize(size_t(got));
    } else if (info.channels == 1) {
        samples.resize(size_t(frames));
        samples.resize(size_t(file.readf_float(samples.data(), frames)));
    }
    file.close(false);
    removeConvertedFile();
    frameCount = int(samples.size());
    return true;
}

bool SimpleAudioSource::loadFile(const char* path)
{
    return load(QString::fromUtf8(path ? path : ""));
}

void SimpleAudioSource::readFrames(float* destination, int startFrame, int count, bool, bool)
{
    if (!destination || count <= 0)
        return;
    // The part of [startFrame, startFrame + count) that lies inside the samples; zeros elsewhere.
    const long long start = startFrame;
    const long long end = start + count;
    const long long from = std::clamp<long long>(start, 0, frameCount);
    const long long to = std::clamp<long long>(end, 0, frameCount);
    if (to <= from) {
        std::fill(destination, destination + count, 0.0f);
        return;
    }
    std::fill(destination, destination + (from - start), 0.0f);
    std::memcpy(destination + (from - start), samples.data() + from, size_t(to - from) * sizeof(float));
    std::fill(destination + (to - start), destination + count, 0.0f);
}

bool SimpleAudioSource::getFileInfo(int* rate, int* channels, int* bitDepth, char* isFloat)
{
    if (rate)
        *rate = sampleRate;
    if (channels)
        *channels = info.channels;
    int bits = 0;
    bool floating = false;
    if (getWavBitDepth(info, bits, floating)) {
        if (bitDepth)
            *bitDepth = bits;
        if (isFloat)
            *isFloat = floating ? 1 : 0;
    }
    return true;
}

bool SimpleAudioSource::renderPlayback(float* buffer, unsigned sampleCount, int* position)
{
    if (!position)
        return false;
    readFrames(buffer, *position, int(sampleCount), true, false);
    *position += int(sampleCount);
    return *position < frameCount;
}

void SimpleAudioSource::setLength(int length)
{
    frameCount = std::clamp(length, 0, int(samples.size()));
}
