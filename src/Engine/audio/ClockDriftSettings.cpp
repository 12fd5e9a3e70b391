#include "Engine/audio/ClockDriftSettings.h"

#include <algorithm>
#include <cmath>

namespace ClockDriftSettingsDetail {

int64_t roundHalfAway(double value)
{
    return static_cast<int64_t>(std::llround(value));
}

int videoWidth(int height)
{
    return height * 16 / 9;
}

} // namespace ClockDriftSettingsDetail

QString ClockDriftSettings::durationText(double seconds)
{
    const int64_t s = ClockDriftSettingsDetail::roundHalfAway(seconds);
    if (s % 3600 == 0)
        return QString("%1h").arg(s / 3600);
    if (s % 60 != 0)
        return QString("%1s").arg(s);
    return QString("%1m").arg(s / 60);
}

QString ClockDriftSettings::leadInText(char kind, double seconds)
{
    if (seconds <= 0)
        return QString();
    return QString("_%1start%2ms").arg(QChar(kind)).arg(ClockDriftSettingsDetail::roundHalfAway(seconds * 1000.0));
}

QString ClockDriftSettings::videoFileName() const
{
    if (!videoEnabled)
        return QString();
    QString rate = QString("%1Hz").arg(QString::number(frameRate, 'g', 6));
    rate.replace('.', '_');
    QString tail = clickTrackEnabled ? leadInText('a', audioLeadIn) : QString();
    tail += nameSuffix;
    if (!clickTrackEnabled)
        tail += "_silent";
    return QString("clockDrift_%1p_%2_%3_%4%5%6.mp4")
        .arg(videoHeight)
        .arg(rate, durationText(durationHours * 3600.0), codec == 1 ? "h265" : "h264", leadInText('v', videoLeadIn), tail);
}

QString ClockDriftSettings::clickTrackFileName() const
{
    if (!clickTrackEnabled)
        return QString();
    return QString("clockDrift_clicktrack_48k_float_%1%2.wav")
        .arg(durationText(durationHours * 3600.0), leadInText('a', audioLeadIn));
}

int64_t ClockDriftSettings::totalFrames() const
{
    return ClockDriftSettingsDetail::roundHalfAway(durationHours * 3600.0 * frameRate);
}

int64_t ClockDriftSettings::leadInFrames() const
{
    return std::max<int64_t>(0, ClockDriftSettingsDetail::roundHalfAway(std::max(videoLeadIn, 0.0) * frameRate));
}

int64_t ClockDriftSettings::estimatedBytes() const
{
    const double seconds = durationHours * 3600.0;
    const double width = ClockDriftSettingsDetail::videoWidth(videoHeight);
    double bytes = 0.0;
    if (videoEnabled) {
        const double k = codec == 1 ? 2.0 : 3.0;
        bytes += (std::max(videoLeadIn, 0.0) + seconds) * videoHeight * width * k
                 * std::pow(1.5, std::log2(std::max(frameRate, 1.0) / 30.0)) * 0.125;
    }
    if (clickTrackEnabled)
        bytes += (std::max(audioLeadIn, 0.0) + seconds) * (videoEnabled ? 28800.0 : 192000.0);
    return static_cast<int64_t>(bytes);
}

double ClockDriftSettings::estimatedSeconds() const
{
    double result = 0.0;
    if (videoEnabled) {
        const double c = codec == 1 ? 23.0 : 10.0;
        const double pixels = static_cast<double>(videoHeight) * ClockDriftSettingsDetail::videoWidth(videoHeight);
        result += (static_cast<double>(leadInFrames()) * 0.5 + static_cast<double>(totalFrames()))
                  * (pixels / 2073600.0 * c) / 1000.0;
    }
    if (clickTrackEnabled)
        result += (std::max(audioLeadIn, 0.0) + durationHours * 3600.0) * 0.02;
    return result;
}
