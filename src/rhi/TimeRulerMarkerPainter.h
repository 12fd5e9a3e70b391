#pragma once
// TimeRulerMarkerPainter: draws a document's file markers on the time ruler, each in its own
// colour (FileMarker::colorValue): a line over the ruler's height at each end of the marker, and
// at the top the glyph of its kind -- a downward triangle over a point marker, a circle over the
// middle of an auto marker (where the hit test grabs it), and a bar as wide as the range over
// any other range marker. The whole-file marker and markers hidden by the kind filter are not
// drawn.
//
// Two steps: prepare() lays the markers out into pixel rectangles from the list and the ruler's
// frame-to-pixel mapping (the same mapping FileMarkerData::hitTest rounds with), so that a
// marker is drawn where a pointer hits it; draw() fills the line sink and registers it.
//
// Threads: render thread, during the synchronisation of the ruler's document window (main thread
// blocked), which is when the pane reads the session's markers. Owned by the ruler pane.

#include "rhi/LineSinkRhi.h"

#include <cstdint>
#include <vector>

class FileMarkerData;
struct MarkerPixelMapping;
struct RhiRenderContext;

class TimeRulerMarkerPainter
{
public:
    /// One filled rectangle, pixel edges [x0, x1) x [y0, y1) from the ruler's top left; `rgb` is
    /// 0x00BBGGRR.
    struct Rect
    {
        int x0, y0, x1, y1;
        std::uint32_t rgb;
    };

    TimeRulerMarkerPainter();
    ~TimeRulerMarkerPainter();
    TimeRulerMarkerPainter(const TimeRulerMarkerPainter&) = delete;
    TimeRulerMarkerPainter& operator=(const TimeRulerMarkerPainter&) = delete;

    /// Lays out `markers` for a ruler of `width` x `height` pixels whose wave area starts at
    /// `leftPixel`; nothing when `shown` is false.
    void prepare(const FileMarkerData& markers, const MarkerPixelMapping& mapping, int leftPixel, int width,
                 int height, bool shown);
    /// Fills the sink with the prepared rectangles and registers it for the frame.
    void draw(RhiRenderContext& ctx);

    /// The glyph size (pixels) for a ruler of that height.
    static int glyphSize(int height);
    /// The rectangles of the last prepare (tests).
    const std::vector<Rect>& rects() const { return layout; }

private:
    void addGlyph(int kind, int x0, int x1, std::uint32_t rgb);
    void addTriangle(int centreX, std::uint32_t rgb);
    void addCircle(int centreX, std::uint32_t rgb);

    std::vector<Rect> layout;
    int paneWidth = 0;
    int paneHeight = 0;
    int left = 0;
    int glyph = 0;
    int sinkWidth = -1;
    int sinkHeight = -1;
    std::uint64_t generation = 0;
    LineSinkRhi sink{0};
};
