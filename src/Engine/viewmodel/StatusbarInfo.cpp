#include "Engine/viewmodel/StatusbarInfo.h"

#include "core/FrameNumberFormatter.h"

#include <cmath>
#include <cstdarg>

namespace StatusbarInfoDetail {

// The texts fit a buffer of 80 bytes: longer ones are cut at 79 characters.
constexpr int maxLength = 79;

// printf rules with "." as the decimal point: QString::vasprintf formats in the C locale whatever
// the process locale is (the application object sets it from the environment).
QString format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
QString format(const char* pattern, ...)
{
    va_list args;
    va_start(args, pattern);
    QString text = QString::vasprintf(pattern, args);
    va_end(args);
    text.truncate(maxLength);
    return text;
}

} // namespace StatusbarInfoDetail

void StatusbarInfo::clear(bool clearTime)
{
    frequency = -1.0;
    if (clearTime) {
        time = -1.0;
        timeText.clear();
    }
    noteText.clear();
    frequencyText.clear();
    levelText.clear();
}

void StatusbarInfo::setLevelDb(double level)
{
    if (std::isfinite(level))
        levelText = StatusbarInfoDetail::format("%.1f dB", level);
    else
        levelText.clear();
}

void StatusbarInfo::setFrequencyHz(int decimals, double value)
{
    if (std::isfinite(value))
        frequencyText = StatusbarInfoDetail::format("%.*f Hz", decimals, value);
    else
        frequencyText.clear();
}

void StatusbarInfo::setTime(double seconds, const FrameNumberFormatter& formatter)
{
    time = seconds;
    if (seconds < 0.0)
        return;
    char buffer[256];
    formatter.formatToBuffer(buffer, sizeof buffer, 2, true, seconds);
    timeText = QString::fromUtf8(buffer);
}
