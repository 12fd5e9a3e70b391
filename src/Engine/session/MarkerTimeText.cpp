#include "Engine/session/MarkerTimeText.h"

#include "Engine/session/FileMarker.h"
#include "Engine/session/FileMarkerData.h"
#include "core/FrameNumberFormatter.h"
#include "core/FrameRange.h"

#include <QString>

namespace MarkerTimeTextImpl {

std::string timeText(const FrameNumberFormatter& formatter, double seconds, bool precise)
{
    char buffer[64];
    formatter.formatToBuffer(buffer, sizeof buffer, precise ? 2 : 0, precise, seconds);
    return buffer;
}

QString trimmedTime(const FrameNumberFormatter& formatter, double seconds, int decimals, bool unitSuffix)
{
    char buffer[64];
    formatter.formatToBuffer(buffer, sizeof buffer, decimals, unitSuffix, seconds);
    return QString::fromUtf8(buffer).trimmed();
}

} // namespace MarkerTimeTextImpl


std::string rangeTimeText(const FrameRange& range, double secondsPerFrame, const FrameNumberFormatter& formatter,
                          bool precise)
{
    const std::string end = MarkerTimeTextImpl::timeText(formatter, range.end * secondsPerFrame, precise);
    if (range.start == range.end)
        return end;
    return MarkerTimeTextImpl::timeText(formatter, range.start * secondsPerFrame, precise) + " - " + end;
}

std::string markerTimeText(const FileMarker& marker, double secondsPerFrame, const FrameNumberFormatter& formatter,
                           bool precise)
{
    return rangeTimeText(marker.range, secondsPerFrame, formatter, precise);
}

QString rangeTimeTexts(const FrameRange& range, double secondsPerFrame, const FrameNumberFormatter& formatter,
                       bool unitSuffix, int decimals, QString* startText, QString* endText, QString* durationText)
{
    const QString start = MarkerTimeTextImpl::trimmedTime(formatter, range.start * secondsPerFrame, decimals, unitSuffix);
    if (startText)
        *startText = start;
    if (range.start == range.end) {
        if (endText)
            endText->clear();
        if (durationText)
            durationText->clear();
        return start;
    }
    const QString end = MarkerTimeTextImpl::trimmedTime(formatter, range.end * secondsPerFrame, decimals, unitSuffix);
    if (endText)
        *endText = end;
    if (durationText)
        *durationText = MarkerTimeTextImpl::trimmedTime(formatter, (double(range.end) - range.start) * secondsPerFrame, decimals, unitSuffix);
    return QStringLiteral("%1 - %2").arg(start, end);
}

std::string FileMarkerData::fileRangeTimeText(const FileMarker& marker, bool precise) const
{
    const MarkerFileInfo& info = fileInfoFor(marker.fileId);
    // A formatter of its own: the marker may belong to another file than the open document.
    FrameNumberFormatter formatter(true, false, 0.0);
    formatter.setUnit(info.timeUnit);
    return rangeTimeText(marker.range, info.secondsPerFrame, formatter, precise);
}
