#pragma once
// TimeRange: a stretch of time in seconds, [start, end], as views and analysis pass it along
// with a FrameRange. A plain value type; a registered Qt meta type so that queued signals can
// carry it (the entry point registers the name "TimeRange").

#include <QMetaType>

struct TimeRange
{
    double start = 0.0; ///< seconds
    double end = 0.0;   ///< seconds

    constexpr TimeRange() = default;
    constexpr TimeRange(double s, double e) : start(s), end(e) {}

    friend constexpr bool operator==(const TimeRange&, const TimeRange&) = default;

    constexpr double length() const { return end - start; }
};

Q_DECLARE_METATYPE(TimeRange)
