#include "Engine/analysis/ColumnGeometry.h"

#include <algorithm>
#include <cmath>

namespace ColumnGeometryImpl {

int toInt(double x)
{
    if (std::isnan(x))
        return 0;
    return static_cast<int>(std::clamp(x, -2147483648.0, 2147483647.0));
}

} // namespace ColumnGeometryImpl

void ColumnGeometry::set(int windowFrames, int hopFrames)
{
    window = windowFrames;
    hop = hopFrames;
    inverseHop = hopFrames < 1 ? 0.0 : 1.0 / hopFrames;
}

FrameRange ColumnGeometry::frameRangeToColumns(const FrameRange& frames, int total, bool roundUp, bool centred) const
{
    using ColumnGeometryImpl::toInt;
    const int half = centred ? window / 2 : 0;
    const double e = std::min(frames.end, total);
    const double s = std::max<double>(frames.start, static_cast<double>(hop) + half - window);
    if (s >= e)
        return FrameRange();
    int first = std::max(0, toInt(std::floor((window + s - half) * inverseHop)));
    const int last = toInt(std::ceil((e - half) * inverseHop));
    first = std::min(first, last);
    const double t = (static_cast<double>(total) - half) * inverseHop;
    const int limit = toInt(roundUp ? std::ceil(t) : std::floor(t));
    const int end = std::min(last, limit) + 1;
    return FrameRange(first, std::max(first, end));
}

FrameRange ColumnGeometry::coveringColumns(const FrameRange& frames, bool centred) const
{
    using ColumnGeometryImpl::toInt;
    const int half = centred ? window / 2 : 0;
    const double s = frames.start;
    int first = toInt(std::ceil((s - half) * inverseHop));
    if (static_cast<double>(frames.start) == half + static_cast<double>(first) * hop)
        ++first;
    const int end = toInt(std::ceil((static_cast<double>(window) + frames.end - half) * inverseHop));
    return FrameRange(first, end);
}

FrameRange ColumnGeometry::framesOfColumns(const FrameRange& columns, bool centred) const
{
    if (columns.isEmpty())
        return FrameRange();
    const int half = centred ? window / 2 : 0;
    return FrameRange(windowStart(columns.start, centred), (columns.end - 1) * hop + half);
}

int ColumnGeometry::windowStart(int column, bool centred) const
{
    return column * hop - (centred ? window / 2 : window);
}
