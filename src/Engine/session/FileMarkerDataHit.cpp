// FileMarkerData: hit testing of the markers drawn in a time pane.
#include "Engine/session/FileMarkerData.h"

#include "Engine/session/SliderMetrics.h"

#include <algorithm>
#include <cstdlib>

FileMarkerData::HitResult FileMarkerData::hitTest(int64_t visibleStart, int64_t visibleEnd,
                                                  const MarkerPixelMapping& mapping, int& x, FileMarker*& hit,
                                                  int tolerance)
{
    constexpr int32_t wholeFileCode = -2;
    hit = nullptr;
    if (markers.size() < 2)
        return NoHit;
    const int tol = tolerance >= 0 ? tolerance : static_cast<int>(SliderMetrics::get().hitTolerance);

    // Points first: a point drawn on a range edge must stay reachable.
    for (FileMarker& m : markers) {
        if (m.color == wholeFileCode || !m.visible || !m.isPoint())
            continue;
        if (m.range.start < visibleStart || m.range.start >= visibleEnd)
            continue;
        const int px = mapping.toPixel(m.range.start);
        if (std::abs(px - x) < tol) {
            hit = &m;
            x = px;
            return OnPoint;
        }
    }
    for (FileMarker& m : markers) {
        if (m.color == wholeFileCode || !m.visible || m.isPoint())
            continue;
        if (std::max<int64_t>(visibleStart, m.range.start) >= std::min<int64_t>(visibleEnd, m.range.end))
            continue;
        if (m.kindAndColor().kind == 1) {
            const int mid = mapping.toPixel(m.range.start + (m.range.end - m.range.start) * 0.5);
            if (std::abs(mid - x) < 2 * tol) {
                hit = &m;
                x = mid;
                return OnAutoMiddle;
            }
            continue;
        }
        const int ps = mapping.toPixel(m.range.start);
        const int pe = mapping.toPixel(m.range.end);
        if (std::abs(ps - x) < tol) {
            hit = &m;
            x = ps;
            return StartEdge;
        }
        if (std::abs(pe - x) < tol) {
            hit = &m;
            x = pe;
            return EndEdge;
        }
        if (ps < x && x < pe) {
            hit = &m;
            return InsideRange;
        }
    }
    return NoHit;
}
