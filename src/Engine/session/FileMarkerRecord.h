#pragma once
// FileMarkerRecord: the flat, copyable form of a FileMarker that the audio-edit commands keep to
// restore markers across undo and redo. It holds no derived texts and no `visible` flag.

#include "core/FrameRange.h"

#include <cstdint>
#include <string>

class FileMarker;

struct FileMarkerRecord
{
    FileMarkerRecord() = default;
    explicit FileMarkerRecord(const FileMarker& marker);

    /// True when the text is byte for byte `otherText` and markerKind of the code (a point when
    /// start == end) gives exactly `otherColor` and `otherKind`.
    bool matches(const std::string& otherText, int otherColor, int otherKind) const;

    int64_t markerId = 0;
    int64_t fileId = 0;
    std::string text;
    FrameRange range;
    int32_t color = 0;
    bool selected = false;
    bool compare = false;
    int32_t traceIndex = -1;
    int32_t peakPos = -1;
    float peakDistance = -1.0f;
    float peakFreq = 0.0f;
    float peakInt = 0.0f;
};
