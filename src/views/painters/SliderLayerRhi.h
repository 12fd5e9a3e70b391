#pragma once
// SliderLayerRhi: the GPU part of the note sliders in a frequency pane. The host paints the slider
// labels on the CPU into one overlay image; this layer makes that image a texture and shows each
// label's piece of it at the label's rectangle, holds the slider lines the host draws through its
// drawing context (`sliderLines`), and adds the highlight lines and grips of hovered sliders to
// the GPU window's handle overlay (glyphs from the HandleAtlas). Each frequency painter owns one.
//
// Per frame, in the painter's registerDrawables: setTarget, takeOverlayImage, drawSliderMarks,
// setOpacity; drawFilterHandles from the painter's filter step.
//
// Filter handles (drawFilterHandles): the selected filter (FrequencyFilterData::activeFilter)
// shows handles on both edges, its buttons and its strength knob; every filter shows its enable
// toggle and, with two or more filters, its solo marker. The hovered control (hoverPart) shows
// hovered; a solo filter (soloFilter) is the only one shown enabled; the inclusive flag picks
// which of the inclusive/exclusive buttons shows as the chosen one.
//
// Pixels: pane pixels (origin at the pane's top left) for labels and lines; the handle overlay is
// in window device pixels, reached by `paneOrigin`.
//
// Threads: constructed with its painter (main thread); everything else on the render thread during
// the synchronisation (main thread blocked).
#include "rhi/LineSinkRhi.h"
#include "rhi/TexturedRectSinkRhi.h"

#include <QPoint>
#include <QRect>

#include <cstdint>
#include <unordered_set>

class DeviceContext;
class FilterControlLayout;
class GLPainterParent;
class FrequencyFilter;
class FrequencyFilterData;
class QImage;
class RhiMdiParentWindow;
class Slider;
class SliderData;
struct RhiRenderContext;

class SliderLayerRhi
{
public:
    using SliderSet = std::unordered_set<Slider*>;

    /// paneKind 0 for the spectrogram pane's painter, 1 for the spectrum pane's; a transparent
    /// overlay blends its labels with the overlay's opacity.
    SliderLayerRhi(int paneIndex, std::uint8_t paneKind, bool transparentOverlay);

    /// Initialises the line sink, then the overlay; answers the overlay's result.
    bool initialize(RhiRenderContext& ctx);
    void onResize(int width, int height, double ratio);
    /// The GPU window of this frame (null: no grips, highlights or filter handles), where the pane
    /// lies in it and the clip for handles (window device pixels).
    void setTarget(RhiMdiParentWindow* window, QPoint origin, const QRect& clip);
    void setOpacity(float opacity) { overlay.setOpacity(opacity); }
    void setFrequencyVertical(bool vertical) { frequencyVertical = vertical; }
    /// Takes the overlay image's size and makes its texture; true when a texture was made (the
    /// whole image is uploaded), false when the existing one fits (upload the changed part only).
    bool takeOverlayImage(const QImage& image, RhiRenderContext& ctx);
    /// Label pieces of every slider in the data's visible range; for hovered sliders the two
    /// highlight lines and the three grips.
    void drawSliderMarks(SliderData& sliders, const SliderSet& hovered);
    /// The painters' slider step after the layout: the host draws its slider lines through the
    /// drawing context into `sliderLines` and its labels into its overlay image; this layer takes
    /// the image (only the changed part when the texture fits), places the labels and grips, sets
    /// the opacity (drawTransparentSliders) and registers both sinks.
    void drawHostSliders(GLPainterParent& host, SliderData& sliders, DeviceContext* drawingContext,
                         RhiRenderContext& ctx);
    /// The handles of every filter, placed by the context's frequency mapping and filter layout,
    /// into the GPU window's handle overlay (nothing without a window or filters).
    void drawFilterHandles(FrequencyFilterData& filters, DeviceContext& drawingContext);

    LineSinkRhi sliderLines{0};
    TexturedRectSinkRhi overlay;

private:
    void drawLabelPieces(const Slider& slider);
    void drawHighlights(SliderData& sliders, int index, Slider& slider, int handleSize);
    void drawFilterHandle(const FrequencyFilterData& filters, const FrequencyFilter& filter,
                          const DeviceContext& drawingContext, const FilterControlLayout* layout);
    /// One handle cut from the atlas: near corner in pane pixels (doubles, rounded here).
    void addHandle(int type, int state, double x, double y, int handleWidth, int handleHeight);

    int width = 0;
    int height = 0;
    int overlayWidth = -1;
    int overlayHeight = -1;
    double overlayRatio = 1.0;
    bool frequencyVertical = true;
    std::uint8_t paneKind;
    int paneIndex;
    RhiMdiParentWindow* parentWindow = nullptr; // not owned
    QPoint paneOrigin;
    QRect clipRect{0, 0, -1, -1};
};
