// The frequency filters' handles of SliderLayerRhi.
#include "views/painters/SliderLayerRhi.h"

#include "Engine/analysis/DeviceContext.h"
#include "Engine/analysis/FilterControlLayout.h"
#include "Engine/analysis/FrequencyFilterData.h"
#include "Engine/analysis/FrequencyFilterMetrics.h"
#include "Engine/settings/LinLogConverter.h"
#include "Engine/settings/NoteMath.h"
#include "rhi/HandleAtlas.h"
#include "rhi/RhiMdiParentWindow.h"

void SliderLayerRhi::drawFilterHandles(FrequencyFilterData& filters, DeviceContext& drawingContext)
{
    if (filters.filters.empty() || parentWindow == nullptr)
        return;
    for (const FrequencyFilter& filter : filters.filters)
        drawFilterHandle(filters, filter, drawingContext, drawingContext.filterLayout);
}

void SliderLayerRhi::addHandle(int type, int state, double x, double y, int handleWidth, int handleHeight)
{
    const QRect source = HandleAtlas::getInstance().getSourceRect(type, state);
    const QPoint at = paneOrigin + QPoint(NoteMath::roundToInt(x), NoteMath::roundToInt(y));
    parentWindow->addHandleImageRect(source.x(), source.y(), handleWidth, handleHeight, at, clipRect);
}

void SliderLayerRhi::drawFilterHandle(const FrequencyFilterData& filters, const FrequencyFilter& filter,
                                      const DeviceContext& drawingContext, const FilterControlLayout* layout)
{
    const double m = double(HandleAtlas::getInstance().size);
    const int s = NoteMath::roundToInt(m);
    const int w = NoteMath::roundToInt(2.0 * m);
    const bool vertical = frequencyVertical;
    const LinLogConverter* axis = drawingContext.converter;
    const auto edgeOf = [&](float frequency) {
        const int p = axis != nullptr ? NoteMath::roundToInt(axis->frequencyToPixel(frequency)) : 0;
        return vertical ? double(height - p) : double(p);
    };
    const double upper = edgeOf(filter.upperFrequency);
    const double lower = edgeOf(filter.lowerFrequency);

    const FrequencyFilter* selected = filters.activeFilter;
    const FrequencyFilter* current = filters.soloFilter;
    const bool active = current != nullptr ? &filter == current : filter.enabled;
    const bool single = filters.filters.size() < 2;
    const bool other = !single && &filter != selected;
    const int base = active ? HandleAtlas::Normal : HandleAtlas::Disabled;
    const int moveCode = FilterControlLayout::moveHandleControl;
    const int hit = &filter == selected ? filters.hoverPart : (filters.hoverPart == moveCode ? moveCode : 0);
    const auto hitState = [&](int code) { return hit == code ? int(HandleAtlas::Hovered) : base; };

    // A handle centred on an edge along the frequency axis, its near side at `across`.
    const auto onEdge = [&](int type, int state, double edge, double across, int along, int acrossSize) {
        if (vertical)
            addHandle(type, state, across, edge - m / 2.0, acrossSize, along);
        else
            addHandle(type, state, edge - m / 2.0, across, along, acrossSize);
    };
    const double middle = (vertical ? width : height) / 2.0 - m;
    const int edgeType = vertical ? HandleAtlas::HorizontalPill : HandleAtlas::VerticalPill;
    if (!other) {
        onEdge(edgeType, hitState(FilterControlLayout::upperEdge), upper, middle, s, w);
        onEdge(edgeType, hitState(FilterControlLayout::lowerEdge), lower, middle, s, w);
    }
    if (layout == nullptr)
        return;

    // The band's move handle is a pill as long as the edge handles.
    const int bandType = vertical ? HandleAtlas::HorizontalGripPill : HandleAtlas::VerticalGripPill;
    if (!other && !single)
        onEdge(bandType, hitState(moveCode), vertical ? lower : upper, layout->moveHandle.start, s, w);

    // The inclusive and exclusive buttons: the set's mode shows as the chosen one, the other dim,
    // and hovering the other previews the switch.
    if (!other) {
        int plus = HandleAtlas::Disabled;
        int minus = HandleAtlas::Disabled;
        if (active && !filters.inclusive) {
            const bool hovered = hit == FilterControlLayout::inclusiveControl;
            plus = hovered ? HandleAtlas::Hovered : HandleAtlas::Disabled;
            minus = hovered ? HandleAtlas::Normal : HandleAtlas::Hovered;
        } else if (active) {
            const bool hovered = hit == FilterControlLayout::exclusiveControl;
            plus = hovered ? HandleAtlas::Normal : HandleAtlas::Hovered;
            minus = hovered ? HandleAtlas::Hovered : HandleAtlas::Disabled;
        }
        const double buttonEdge = vertical ? upper : lower;
        onEdge(HandleAtlas::PlusBadge, plus, buttonEdge, layout->inclusiveButton.start, s, s);
        onEdge(HandleAtlas::MinusBadge, minus, buttonEdge, layout->exclusiveButton.start, s, s);
    }

    onEdge(active ? HandleAtlas::CheckBadge : HandleAtlas::PlainBadge, hitState(FilterControlLayout::enableControl),
           upper, layout->enableToggle.start, s, s);
    if (!single)
        onEdge(&filter == current ? HandleAtlas::DiscWithDot : HandleAtlas::Disc,
               hitState(FilterControlLayout::soloControl), upper, layout->soloToggle.start, s, s);
    if (!other) {
        const int state = hit == FilterControlLayout::deleteControl ? HandleAtlas::Hovered : HandleAtlas::Normal;
        onEdge(HandleAtlas::CrossBadge, state, upper, layout->deleteButton.start, s, s);
    }
    if (!other && layout->hasSlider()) {
        const double knob = FrequencyFilterMetrics::strengthToPixel(*layout, filter.strength) - m / 2.0;
        onEdge(HandleAtlas::Dot, hitState(FilterControlLayout::strengthControl), vertical ? upper : lower, knob, s,
               s);
    }
}
