#pragma once
// MarkerFileInfo: what a marker list knows about a file whose markers it holds (filled by the
// metadata database's reader, keyed by file id in FileMarkerData::fileInfo).
//
// Threads: a plain value; belongs to its list's thread.

#include <cstdint>
#include <string>

struct MarkerFileInfo
{
    MarkerFileInfo() = default;
    MarkerFileInfo(std::string name, std::string filePath, int32_t frames, int32_t unit, double secondsPerFrame_)
        : fileName(std::move(name)), path(std::move(filePath)), secondsPerFrame(secondsPerFrame_),
          numFrames(frames), timeUnit(unit)
    {
    }

    std::string fileName;         ///< last path component (UTF-8)
    std::string path;             ///< full normalised path (UTF-8)
    double secondsPerFrame = 0.0; ///< 1 / sample rate; 0 when the rate is unknown
    int32_t numFrames = 0;        ///< length in frames
    int32_t timeUnit = 0;         ///< unit for showing times of this file (0: the default unit)
    bool flag = false;            ///< free for the owner; the database reader leaves it false
};
