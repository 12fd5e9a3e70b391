#pragma once
// RhiOverlayAtlases: where the GPU window gets the two images its overlay sinks cut quads from:
// the label-text atlas (pre-rendered label texts of the views) and the drag-handle atlas (handle
// glyphs of the widget set). Both are painted by layers above this one, which install their
// painters here; until they do, each atlas is a single transparent pixel (a texture exists, and
// nothing visible is cut from it).
//
// Threads: painters are installed on the main thread before the GPU window's first frame; they
// are called on the render thread during the synchronisation, while the main thread is blocked.
#include <QImage>
#include <QRect>

#include <functional>

class RhiOverlayAtlases
{
public:
    /// Paints the label atlas (device pixel ratio 1).
    using TextAtlasPainter = std::function<QImage()>;
    /// Paints the handle atlas for a handle size (odd, pixels) at scale 1.
    using HandleAtlasPainter = std::function<QImage(int handleSize)>;

    static void setTextAtlasPainter(TextAtlasPainter painter);
    static void setHandleAtlasPainter(HandleAtlasPainter painter);

    /// The rectangle of a label (kind, index) in the label atlas; (0, 0, -1, -1) when unknown.
    using LabelRectLookup = std::function<QRect(int kind, int index)>;
    static void setLabelRectLookup(LabelRectLookup lookup);
    static QRect labelRect(int kind, int index);

    static QImage paintTextAtlas();
    static QImage paintHandleAtlas(int handleSize);
};
