#include "views/painters/FilterLayerPass.h"

#include "Engine/analysis/DeviceContext.h"
#include "Engine/analysis/FilterDrawEnvironment.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/SliderData.h"
#include "rhi/FilterDrawContextRhi.h"
#include "rhi/ThickFrameSinkRhi.h"
#include "views/frequency/GLPainterParent.h"
#include "views/painters/SliderLayerRhi.h"

bool FilterLayerPass::draw(FileSession* session, DeviceContext* drawingContext, GLPainterParent* host,
                           SliderLayerRhi& sliderLayer, ThickFrameSinkRhi& frames, LineSinkRhi* lines)
{
    frames.clear();
    if (session == nullptr || drawingContext == nullptr)
        return false;
    FrequencyFilterData& filters = session->getSliderData().frequencyFilter;
    if (!filters.hasFilters())
        return false;
    const bool controls = host != nullptr && host->slidersVisible();
    FilterDrawContextRhi context(&frames, lines);
    FilterDrawEnvironment environment;
    environment.converter = drawingContext->converter;
    environment.width = drawingContext->width;
    environment.height = drawingContext->height;
    environment.frequencyVertical = drawingContext->frequencyVertical;
    environment.context = &context;
    environment.layout = drawingContext->filterLayout;
    filters.drawAll(environment, controls);
    if (controls) {
        sliderLayer.setFrequencyVertical(drawingContext->frequencyVertical);
        sliderLayer.drawFilterHandles(filters, *drawingContext);
    }
    return true;
}
