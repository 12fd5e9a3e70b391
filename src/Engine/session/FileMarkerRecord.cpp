#include "Engine/session/FileMarkerRecord.h"

#include "Engine/session/FileMarker.h"

FileMarkerRecord::FileMarkerRecord(const FileMarker& marker)
    : markerId(marker.markerId),
      fileId(marker.fileId),
      text(marker.text),
      range(marker.range),
      color(marker.color),
      selected(marker.selected),
      compare(marker.compare),
      traceIndex(marker.traceIndex),
      peakPos(marker.peakPos),
      peakDistance(marker.peakDistance),
      peakFreq(marker.peakFreq),
      peakInt(marker.peakInt)
{
}

bool FileMarkerRecord::matches(const std::string& otherText, int otherColor, int otherKind) const
{
    if (text != otherText)
        return false;
    const MarkerKindColor kc = markerKind(color, range.start == range.end);
    return kc.color == otherColor && kc.kind == otherKind;
}
