#include "views/painters/SliderLayerRhi.h"

#include "Engine/session/Slider.h"
#include "Engine/session/SliderData.h"
#include "rhi/HandleAtlas.h"
#include "rhi/LineSinkWriter.h"
#include "Engine/settings/SkarnelOptions.h"
#include "rhi/RhiLiveEngine.h"
#include "rhi/RhiMdiParentWindow.h"
#include "rhi/RhiRenderContext.h"
#include "rhi/RhiRenderer.h"
#include "views/framework/DeviceContextQt.h"
#include "views/frequency/GLPainterParent.h"

#include <QImage>

#include <cmath>

namespace {
float sliderOpacity()
{
    AppEngine* engine = rhiLiveEngine();
    if (engine == nullptr || !engine->getOptions().drawTransparentSliders)
        return 1.0f;
    return 1.0f - float(engine->getOptions().sliderTransparencyValue) / 100.0f;
}
} // namespace

SliderLayerRhi::SliderLayerRhi(int paneIndex_, std::uint8_t paneKind_, bool transparentOverlay)
    : overlay(true, transparentOverlay ? 1 : 0), paneKind(paneKind_), paneIndex(paneIndex_ == 1 ? 1 : 0)
{
}

bool SliderLayerRhi::initialize(RhiRenderContext& ctx)
{
    sliderLines.initializeAndUpload(ctx);
    return overlay.initializeAndUpload(ctx);
}

void SliderLayerRhi::onResize(int width_, int height_, double ratio)
{
    width = width_;
    height = height_;
    sliderLines.onResize(width, height, ratio);
    overlay.onResize(width, height, ratio);
}

void SliderLayerRhi::setTarget(RhiMdiParentWindow* window, QPoint origin, const QRect& clip)
{
    parentWindow = window;
    paneOrigin = origin;
    clipRect = clip;
}

bool SliderLayerRhi::takeOverlayImage(const QImage& image, RhiRenderContext& ctx)
{
    overlayWidth = image.width();
    overlayHeight = image.height();
    overlayRatio = image.isNull() ? 1.0 : image.devicePixelRatio();
    return overlay.createTexture(image, ctx, false, false);
}

void SliderLayerRhi::drawSliderMarks(SliderData& sliders, const SliderSet& hovered)
{
    if (overlayWidth <= 0 || overlayHeight <= 0)
        return;
    overlay.clear();
    const int handleSize = int(std::lround(double(HandleAtlas::getInstance().size)));
    for (int i = sliders.firstVisible; i < sliders.endVisible; ++i) {
        Slider* slider = sliders.getSlider(i);
        if (slider == nullptr)
            break;
        drawLabelPieces(*slider);
        if (parentWindow != nullptr && hovered.count(slider) != 0)
            drawHighlights(sliders, i, *slider, handleSize);
    }
}

void SliderLayerRhi::drawLabelPieces(const Slider& slider)
{
    // The drawing context places the labels one after another in the overlay image, in rows when
    // they do not fit in one; a line keeps where its label went.
    for (const std::vector<Line>* lines : {&slider.overtoneLines, &slider.undertoneLines}) {
        for (const Line& line : *lines) {
            const QRect& target = line.labelRect[std::size_t(paneIndex)];
            if (line.label.isEmpty() || target.width() <= 0 || target.height() <= 0)
                continue;
            const QPoint at = line.labelImageOrigin;
            const QRect source(QPoint(int(std::lround(at.x() * overlayRatio)), int(std::lround(at.y() * overlayRatio))),
                               QSize(int(std::lround(target.width() * overlayRatio)),
                                     int(std::lround(target.height() * overlayRatio))));
            overlay.addTexturedRect(target, source);
        }
    }
}

void SliderLayerRhi::drawHighlights(SliderData& sliders, int index, Slider& slider, int handleSize)
{
    const QRect pane(paneOrigin, QSize(width, height));
    // Parallel to the frequency axis, at the slider's two edges along the time axis.
    const bool vertical = frequencyVertical;
    const bool reverse = !vertical && paneKind == 1;
    parentWindow->addHandleLine(pane, clipRect, vertical, reverse, slider.left);
    parentWindow->addHandleLine(pane, clipRect, vertical, reverse, slider.right);

    const HandleAtlas& atlas = HandleAtlas::getInstance();
    const int types[3] = {frequencyVertical ? HandleAtlas::TriangleUp : HandleAtlas::TriangleRight,
                          frequencyVertical ? HandleAtlas::TriangleDown : HandleAtlas::TriangleLeft,
                          HandleAtlas::Circle};
    const bool active = sliders.hoveredIndex == index;
    for (int k = 0; k < 3; ++k) {
        const QRect& grip = slider.handleRect(k, paneIndex);
        if (grip.width() <= 0 || grip.height() <= 0)
            continue;
        const bool pressed = active && sliders.hoveredHandle == k;
        const bool highlighted = (slider.interactionFlags & (1u << (3 + k))) != 0;
        const int state = HandleAtlas::handleTypeFor(pressed, highlighted, 0);
        const QRect source = atlas.getSourceRect(types[k], state);
        // The glyph is centred on the handle's rectangle, whatever size the context made it.
        const QPoint centre = grip.center();
        const QPoint position = paneOrigin + QPoint(centre.x() - handleSize / 2, centre.y() - handleSize / 2);
        parentWindow->addHandleImageRect(source.x(), source.y(), handleSize, handleSize, position, clipRect);
    }
}

void SliderLayerRhi::drawHostSliders(GLPainterParent& host, SliderData& sliders, DeviceContext* drawingContext,
                                     RhiRenderContext& ctx)
{
    // The host draws the slider lines through its drawing context into the layer's line sink.
    auto* context = dynamic_cast<DeviceContextQt*>(drawingContext);
    LineSinkWriter lines(&sliderLines, true);
    if (context != nullptr)
        context->setLineSink(&lines);
    if (!host.drawSliderOverlay() || host.sliderOverlay.isNull()) {
        if (context != nullptr)
            context->setLineSink(nullptr);
        return;
    }
    host.drawSliders(false);
    const QImage& image = host.sliderOverlay;
    if (!takeOverlayImage(image, ctx) && context != nullptr) {
        const QRect dirty = context->dirtyRect();
        const double r = image.devicePixelRatio();
        const QRect scaled(int(dirty.x() * r), int(dirty.y() * r), int(dirty.width() * r), int(dirty.height() * r));
        const QRect part = scaled & image.rect();
        if (!part.isEmpty())
            overlay.updateTexture(image.copy(part), part, ctx.updates);
    }
    drawSliderMarks(sliders, host.hoveredSliders());
    if (context != nullptr)
        context->setLineSink(nullptr);
    setOpacity(sliderOpacity());
    if (ctx.renderer == nullptr)
        return;
    if (sliderLines.isInitialized())
        sliderLines.registerWith(*ctx.renderer);
    if (overlay.isInitialized())
        overlay.registerWith(*ctx.renderer);
}
