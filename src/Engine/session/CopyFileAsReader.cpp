#include "Engine/session/CopyFileAsReader.h"

#include "Engine/filestore/FileManager.h"
#include "Engine/filestore/IntegerSamples.h"
#include "Engine/session/FileSessionImplementation.h"

#include <algorithm>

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

void CopyFileAsReader::setScaleFloatToIntRead(bool)
{
    // Nothing to prepare: 16-bit reads use the fixed scale whatever the audio's peak.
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
    const int channels = std::max(getChannelCount(), 1);
    const size_t count = static_cast<size_t>(frames) * channels;
    buffer.resize(count);
    readFloat(buffer.data(), frames);
    IntegerSamples::toShorts(buffer.data(), destination, count);
    return frames;
}
