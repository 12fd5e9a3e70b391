#include "Engine/media/FFmpegTimeStampProgress.h"

#include "Engine/filestore/WaveViewLoadListener.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

FFmpegTimeStampProgress::FFmpegTimeStampProgress(WaveViewLoadListener* listener_, double duration_)
    : listener(listener_), duration(duration_)
{
}

void FFmpegTimeStampProgress::take(const QString& chunk)
{
    static const QRegularExpression stamp(QStringLiteral("frame_pts_time:(\\d+\\.\\d+)\\stime_base:"));
    if (chunk.isEmpty() || !(duration > 0))
        return;
    QRegularExpressionMatch last;
    for (QRegularExpressionMatchIterator it = stamp.globalMatch(chunk); it.hasNext();)
        last = it.next();
    if (!last.hasMatch())
        return;
    const double percent = std::clamp(last.captured(1).toDouble() / duration * 100.0, 0.0, 100.0);
    const int rounded = static_cast<int>(std::lround(percent));
    if (listener && rounded > keptPercent)
        listener->onLoadProgress(percent);
    keptPercent = rounded;
}
