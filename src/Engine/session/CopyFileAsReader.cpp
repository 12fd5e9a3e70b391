#include "Engine/session/CopyFileAsReader.h"

#include "Engine/filestore/FileManager.h"
#include "Engine/session/FileSessionImplementation.h"

#include <algorithm>
#include <cmath>

namespace {
// Frames per read while the peak is measured.
constexpr int peakBlockFrames = 65536;
} // namespace

int CopyFileAsReader::getSampleRate()
{
    return session->getPrimaryTrack()->getSampleRate();
}

int CopyFileAsReader::getChannelCount()
{
    return session->getPrimaryTrack()->getChannelCount();
}

int CopyFileAsReader::getBitDepth()
{
    int rate = 0;
    int channels = 0;
    int bits = 0;
    bool isFloat = false;
    if (!session->getPrimaryTrack()->getFormat(rate, channels, &bits, &isFloat))
        return 0;
    return bits == 16 || bits == 24 || bits == 32 ? bits : 0;
}

void CopyFileAsReader::setScaleFloatToIntRead(bool scale)
{
    (void)scale;
    if (peak == -999.0f)
        measurePeak();
}

void CopyFileAsReader::measurePeak()
{
    FileManager* track = session->getPrimaryTrack();
    const int frames = track->getFrameCount();
    const int channels = std::max(track->getChannelCount(), 1);
    std::vector<float> block(static_cast<size_t>(peakBlockFrames) * channels);
    float largest = 0.0f;
    for (int start = 0; start < frames; start += peakBlockFrames) {
        const int count = std::min(peakBlockFrames, frames - start);
        track->readFrames(block.data(), start, count, false, false);
        for (size_t i = 0; i < static_cast<size_t>(count) * channels; ++i)
            largest = std::max(largest, std::fabs(block[i]));
    }
    peak = largest;
}

int64_t CopyFileAsReader::readFloat(float* destination, int64_t frames)
{
    if (frames <= 0)
        return 0;
    session->getPrimaryTrack()->readFrames(destination, static_cast<int>(position), static_cast<int>(frames), false,
                                           false);
    position += frames;
    return frames;
}

int64_t CopyFileAsReader::readShort(int16_t* destination, int64_t frames)
{
    if (frames <= 0)
        return 0;
    if (peak == -999.0f)
        measurePeak();
    const int channels = std::max(getChannelCount(), 1);
    const size_t count = static_cast<size_t>(frames) * channels;
    buffer.resize(count);
    readFloat(buffer.data(), frames);
    // A silent track has a peak of 0: its samples are written as zeros rather than divided by it.
    const float factor = peak > 0.0f ? 32767.0f / peak : 0.0f;
    for (size_t i = 0; i < count; ++i)
        destination[i] = static_cast<int16_t>(std::clamp(std::lround(buffer[i] * factor), -32768L, 32767L));
    return frames;
}
