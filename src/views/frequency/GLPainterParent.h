#pragma once
// GLPainterParent: what a frequency pane offers the GPU painter that draws its content (the
// spectrogram and spectrum painters): the slider overlay image, cursor lines, slider drawing, the
// hover set, the pane's offsets and rectangle, the visible frame range it drew, and the label hit
// points that the painter records while it draws labels.
//
// Pixels are logical pane pixels unless said otherwise; frames are the session's sample frames.
// Threads: the painter calls these on the render thread during the synchronisation, while the
// main thread is blocked; the pane changes what they read only on the main thread.

#include "core/FrameRange.h"

#include <QImage>
#include <QPoint>
#include <QRect>

#include <unordered_set>
#include <utility>

class LineSinkWriter;
class Slider;

class GLPainterParent
{
public:
    using SliderSet = std::unordered_set<Slider*>;

    /// True when the pane painted the slider labels into sliderOverlay for this frame.
    virtual bool drawSliderOverlay() = 0;
    /// Appends the pane's cursor lines (and, with withTexts, its readout texts) through `out`.
    virtual void addCursorLines(LineSinkWriter* out, bool withTexts, float pitchFrequency, float pitchLevel) = 0;
    /// Lets the sliders draw through the pane's drawing context; answers slidersVisible.
    virtual bool drawSliders(bool initial) = 0;
    virtual bool slidersVisible() = 0;
    /// The sliders whose time span contains the pointer.
    virtual const SliderSet& hoveredSliders() = 0;
    /// Pixel offsets the painter's line drawables are moved by.
    virtual std::pair<int, int> windowOffset() { return {0, 0}; }
    /// The first and end frame the painter drew this frame.
    virtual void setVisibleFrameRange(const FrameRange& frames) = 0;
    virtual void clearHitPoints() {}
    virtual void addHitPoint(int id, const QPoint& point) { (void)id, (void)point; }
    /// The id of the recorded point nearest to `point` within `distance` pixels on both axes, -1.
    virtual int findHitPoint(const QPoint& point, int distance)
    {
        (void)point, (void)distance;
        return -1;
    }
    /// The pane's rectangle in window device pixels (the clip for handles and labels).
    virtual const QRect* paneRect() = 0;
    virtual void drawHarmonicLabel(const QPoint& point, int index, bool orientation, const QRect& clip,
                                   bool rulerLabel)
    {
        (void)point, (void)index, (void)orientation, (void)clip, (void)rulerLabel;
    }

    /// The slider labels (RGB32, pane size in device pixels, filled white when made).
    QImage sliderOverlay;

protected:
    ~GLPainterParent() = default;
};
