#pragma once
// Small helpers shared by the SoundFile tests: temp paths and files with a known ramp signal.
#include "Engine/filestore/SoundFile.h"

#include "common/TestMain.h"
#include "common/TestWav.h"

#include <QDir>
#include <QString>

#include <string>
#include <vector>

namespace SoundFileTestHelpers {

inline std::string tempPath(const char* name)
{
    return QDir(TestEnv::makeTempDir(QStringLiteral("sound"))).filePath(QString::fromUtf8(name)).toStdString();
}

// Sample c of frame i: distinct for every sample and exact in 16-bit and float files.
inline short rampSample(sf_count_t frame, int channel, int channels)
{
    return static_cast<short>((frame * channels + channel) % 30000);
}

inline std::vector<short> ramp(sf_count_t frames, int channels)
{
    std::vector<short> data(static_cast<size_t>(frames * channels));
    for (sf_count_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            data[static_cast<size_t>(i * channels + c)] = rampSample(i, c, channels);
    return data;
}

// Writes `frames` ramp frames as 16-bit integers into a new file of the given format.
inline bool writeRamp(const std::string& path, int format, int channels, sf_count_t frames)
{
    return TestWav::writeUnscaled(path, {channels, 8000, format}, static_cast<int>(frames),
                                  [channels](int frame, int c) { return rampSample(frame, c, channels); });
}

} // namespace SoundFileTestHelpers
