#include "rhi/TimeRulerMarkerPainter.h"

#include "Engine/session/FileMarkerData.h"
#include "rhi/RhiGraphicsGeneration.h"
#include "rhi/RhiRenderContext.h"
#include "rhi/RhiRenderer.h"

#include <algorithm>
#include <cmath>

namespace TimeRulerMarkerPainterImpl {
constexpr int32_t wholeFileCode = -2;
constexpr int autoKind = 1;
} // namespace TimeRulerMarkerPainterImpl

TimeRulerMarkerPainter::TimeRulerMarkerPainter() = default;

TimeRulerMarkerPainter::~TimeRulerMarkerPainter() = default;

int TimeRulerMarkerPainter::glyphSize(int height)
{
    // A third of a short ruler; on a tall one the glyphs stop growing at the size of a text line.
    return std::clamp(height / 3, 4, 16);
}

void TimeRulerMarkerPainter::prepare(const FileMarkerData& markers, const MarkerPixelMapping& mapping,
                                     int leftPixel, int width, int height, bool shown)
{
    using namespace TimeRulerMarkerPainterImpl;
    layout.clear();
    paneWidth = width;
    paneHeight = height;
    left = leftPixel;
    glyph = glyphSize(height);
    if (!shown || width <= leftPixel || height <= 0)
        return;
    for (const FileMarker& m : markers.markers) {
        if (m.color == wholeFileCode || !m.visible)
            continue;
        const int x0 = mapping.toPixel(m.range.start);
        const int x1 = mapping.toPixel(m.range.end);
        if (x1 + glyph < leftPixel || x0 - glyph >= width)
            continue;
        const std::uint32_t rgb = static_cast<std::uint32_t>(m.colorValue()) & 0xFFFFFFu;
        layout.push_back({x0, 0, x0 + 1, height, rgb});
        if (x1 != x0)
            layout.push_back({x1, 0, x1 + 1, height, rgb});
        addGlyph(m.isPoint() ? 5 : m.kindAndColor().kind, x0, x1, rgb);
    }
    // Nothing left of the wave area (the scale margin) or beyond the pane.
    for (Rect& r : layout) {
        r.x0 = std::max(r.x0, leftPixel);
        r.x1 = std::min(r.x1, width);
    }
    layout.erase(std::remove_if(layout.begin(), layout.end(), [](const Rect& r) { return r.x0 >= r.x1; }),
                 layout.end());
}

void TimeRulerMarkerPainter::addGlyph(int kind, int x0, int x1, std::uint32_t rgb)
{
    if (kind == 5) {
        addTriangle(x0, rgb);
    } else if (kind == TimeRulerMarkerPainterImpl::autoKind) {
        addCircle(x0 + (x1 - x0) / 2, rgb);
    } else {
        // The range glyph's band (its middle half) stretched over the range.
        layout.push_back({x0, glyph / 4, x1 + 1, glyph / 4 + std::max(1, glyph / 2), rgb});
    }
}

void TimeRulerMarkerPainter::addTriangle(int centreX, std::uint32_t rgb)
{
    // Pointing down at the marker's line: rows from an edge of 0.866 g to the apex, 0.75 g high.
    const int rows = std::max(1, static_cast<int>(std::lround(0.75 * glyph)));
    const double halfTop = 0.433 * glyph;
    for (int row = 0; row < rows; ++row) {
        const int half = static_cast<int>(std::lround(halfTop * (rows - row) / rows));
        layout.push_back({centreX - half, row, centreX + half + 1, row + 1, rgb});
    }
}

void TimeRulerMarkerPainter::addCircle(int centreX, std::uint32_t rgb)
{
    const double radius = 0.375 * glyph;
    const double centreY = glyph / 2.0;
    for (int row = 0; row < glyph; ++row) {
        const double dy = row + 0.5 - centreY;
        if (std::fabs(dy) >= radius)
            continue;
        const int half = static_cast<int>(std::lround(std::sqrt(radius * radius - dy * dy) - 0.5));
        layout.push_back({centreX - half, row, centreX + half + 1, row + 1, rgb});
    }
}

void TimeRulerMarkerPainter::draw(RhiRenderContext& ctx)
{
    const std::uint64_t current = RhiGraphicsGeneration::s_generation.load();
    if (generation != current || !sink.isInitialized()) {
        sink.initializeAndUpload(ctx);
        generation = current;
        sinkWidth = -1;
    }
    if (paneWidth != sinkWidth || paneHeight != sinkHeight) {
        sink.onResize(paneWidth, paneHeight, 1.0);
        sinkWidth = paneWidth;
        sinkHeight = paneHeight;
    }
    sink.clear();
    for (const Rect& r : layout)
        sink.addPixelRect(r.x0, r.y0, r.x1, r.y1, 0xFF000000u | r.rgb);
    sink.registerWith(*ctx.renderer);
}
