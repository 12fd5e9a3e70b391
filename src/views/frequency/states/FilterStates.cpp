// The frequency filter band and strength states of a frequency pane.
#include "views/frequency/states/FilterStates.h"

#include "Engine/analysis/DeviceContext.h"
#include "Engine/analysis/FilterControlLayout.h"
#include "Engine/analysis/FilterDrawEnvironment.h"
#include "Engine/analysis/FrequencyFilterData.h"
#include "Engine/analysis/FrequencyFilterMetrics.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/SliderData.h"
#include "Engine/settings/LinLogConverter.h"
#include "rhi/HandleAtlas.h"
#include "views/framework/CDPI.h"
#include "views/framework/GuiControllerQt.h"
#include "views/frequency/FrequencyView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace FreqViewStates {

FilterDrawEnvironment filterEnvironment(FrequencyView& view)
{
    return filterEnvironment(*view.getDrawingContext());
}

double filterHandleSize(const FilterDrawEnvironment& pane)
{
    const FilterControlLayout* layout = pane.layout;
    return layout != nullptr && layout->handleSize > 0 ? layout->handleSize : double(HandleAtlas::getInstance().size);
}

FilterDrawEnvironment filterEnvironment(const DeviceContext& dc)
{
    FilterDrawEnvironment pane;
    pane.converter = dc.converter;
    pane.width = dc.width;
    pane.height = dc.height;
    pane.frequencyVertical = dc.frequencyVertical;
    pane.layout = dc.filterLayout;
    return pane;
}

FrequencyFilterData& filtersOf(FrequencyView& view)
{
    return view.getSession()->getSliderData().frequencyFilter;
}

namespace {

// The pointer's pixel along the frequency axis, counted as the bands are drawn.
int frequencyPixel(const FilterDrawEnvironment& pane, const QPoint& point)
{
    return pane.frequencyVertical ? point.y() : point.x();
}

} // namespace

// ---- band edges and move ----

bool ModifyFrequencyFilter::enter()
{
    anchor = controller->anchor();
    // The drag is one undoable edit of the bands, as a slider drag is of the sliders.
    view->getSession()->getFilterForEdit();
    FrequencyFilterData& filters = filtersOf(*view);
    if (FrequencyFilter* band = filters.activeFilter) {
        const FilterDrawEnvironment pane = filterEnvironment(*view);
        const int upper = int(FrequencyFilterData::paneCoordinate(pane, band->upperFrequency));
        const int lower = int(FrequencyFilterData::paneCoordinate(pane, band->lowerFrequency));
        edgePixel = upper;
        widthPixels = upper - lower;
        centrePixel = lower + widthPixels / 2;
        filters.dragging = true;
        view->scheduleFrame();
    }
    return true;
}

bool ModifyFrequencyFilter::onMouseMove(Qt::KeyboardModifiers modifiers, const QPoint& point)
{
    FrequencyFilterData& filters = filtersOf(*view);
    FrequencyFilter* band = filters.activeFilter;
    const int part = filters.hoverPart;
    if (band == nullptr || part == 0 || filters.indexOf(band) < 0) {
        controller->setState(waitState);
        return true;
    }
    const FilterDrawEnvironment pane = filterEnvironment(*view);
    const int c = frequencyPixel(pane, point);
    const auto at = [&](double pixel) { return float(FrequencyFilterData::frequencyAtCoordinate(pane, pixel)); };
    const bool symmetric = (modifiers & (Qt::ShiftModifier | Qt::ControlModifier)) &&
                           (part == FilterControlLayout::lowerEdge || part == FilterControlLayout::upperEdge);
    if (symmetric) {
        const int d = std::abs(c - centrePixel);
        band->lowerFrequency = at(centrePixel - d);
        band->upperFrequency = at(centrePixel + d);
    } else if (part == 1) {
        band->upperFrequency = at(c);
        band->lowerFrequency = at(c - widthPixels);
    } else if (part == 2) {
        band->lowerFrequency = at(c);
        band->upperFrequency = at(c + widthPixels);
    } else if (part == FilterControlLayout::upperEdge) {
        band->upperFrequency = at(c);
    } else if (part == FilterControlLayout::lowerEdge) {
        band->lowerFrequency = at(c);
    } else if (part == FilterControlLayout::moveHandleControl) {
        if (pane.converter != nullptr) {
            // Pane pixels run against the converter's when the frequency axis is vertical.
            const double moved = c - frequencyPixel(pane, anchor);
            filters.shiftAll(*pane.converter, pane.frequencyVertical ? -moved : moved);
        }
        anchor = point;
    }
    if (band->lowerFrequency > band->upperFrequency) {
        // Dragged across the other edge: the drag goes on with that edge.
        band->normalize();
        if (part == FilterControlLayout::upperEdge || part == FilterControlLayout::lowerEdge)
            filters.hoverPart = part == FilterControlLayout::upperEdge ? FilterControlLayout::lowerEdge
                                                                       : FilterControlLayout::upperEdge;
    }
    view->scheduleFrame();
    return true;
}

bool ModifyFrequencyFilter::exit(int)
{
    FrequencyFilterData& filters = filtersOf(*view);
    filters.dragging = false;
    filters.sortKeepingActive();
    view->getSession()->commitFilterEdit();
    view->scheduleFrame();
    return true;
}

// ---- strength ----

bool FilterStrengthSlider::enter()
{
    view->getSession()->getFilterForEdit();
    FrequencyFilterData& filters = filtersOf(*view);
    if (filters.activeFilter != nullptr) {
        filters.dragging = true;
        update(controller->anchor());
    }
    return true;
}

void FilterStrengthSlider::update(const QPoint& point)
{
    FrequencyFilterData& filters = filtersOf(*view);
    FrequencyFilter* band = filters.activeFilter;
    const FilterControlLayout* layout = view->getDrawingContext()->filterLayout;
    if (band == nullptr || filters.indexOf(band) < 0 || layout == nullptr || !layout->hasSlider())
        return;
    const int along = view->getDrawingContext()->frequencyVertical ? point.x() : point.y();
    const int c = std::clamp(along, layout->sliderStart, layout->sliderEnd);
    // Near the neutral position the strength is exactly neutral: a small wobble of the hand
    // must not leave the band at 0.98.
    if (std::abs(c - layout->unityPixel) <= 3.5 * CDPI::uiScaleFactor())
        band->strength = 1.0f;
    else
        band->strength = float(FrequencyFilterMetrics::pixelToStrength(*layout, c));
    view->scheduleFrame();
}

bool FilterStrengthSlider::onMouseMove(Qt::KeyboardModifiers, const QPoint& point)
{
    update(point);
    return true;
}

bool FilterStrengthSlider::exit(int)
{
    filtersOf(*view).dragging = false;
    view->getSession()->commitFilterEdit();
    view->scheduleFrame();
    return true;
}

} // namespace FreqViewStates
