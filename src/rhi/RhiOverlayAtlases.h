#pragma once
// RhiOverlayAtlases: where the GPU window gets the label-text atlas (pre-rendered label texts of
// the views) that its text overlay sink cuts quads from. The views paint it and install their
// painter here; until they do, the atlas is a single transparent pixel (a texture exists, and
// nothing visible is cut from it). The handle atlas is HandleAtlas, painted in this layer.
//
// Threads: painters are installed on the main thread before the GPU window's first frame; they
// are called on the render thread during the synchronisation, while the main thread is blocked.
#include <QImage>
#include <QRect>

#include <functional>
#include <utility>

class RhiOverlayAtlases
{
public:
    /// Paints the label atlas (device pixel ratio 1).
    using TextAtlasPainter = std::function<QImage()>;

    static void setTextAtlasPainter(TextAtlasPainter painter);

    /// The rectangle of a label (kind, index) in the label atlas; (0, 0, -1, -1) when unknown.
    using LabelRectLookup = std::function<QRect(int kind, int index)>;
    static void setLabelRectLookup(LabelRectLookup lookup);
    static QRect labelRect(int kind, int index);
    /// The two gaps that compose a harmonic label: marker to its anchor, digits to the marker
    /// (pixels); (0, 0) until the views install their lookup.
    using LabelSpacingsLookup = std::function<std::pair<int, int>()>;
    static void setLabelSpacingsLookup(LabelSpacingsLookup lookup);
    static std::pair<int, int> labelSpacings();

    static QImage paintTextAtlas();
};
