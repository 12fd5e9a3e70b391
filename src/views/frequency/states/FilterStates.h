#pragma once
// The frequency filter band states of a frequency pane.
//
// FreqViewStates::ModifyFrequencyFilter (10): a press on a band's edge or move handle (or on one
// of its buttons, after the wait state acted on it) drags the band: the lower edge (control 3) or
// the upper edge (4) follows the pointer; with Shift or Command both edges move symmetrically
// around the band's centre; the move handle (5) shifts every band by the pointer's movement;
// sub-parts 1 and 2 move the band keeping its pixel width. An edge dragged across the other one
// becomes that edge. The release sorts the bands again.
//
// FreqViewStates::FilterStrengthSlider (11): a press on the strength slider of the band sets its
// strength from the pointer's position along the slider (within 3.5 × the display scale of the
// neutral position it snaps to strength 1 exactly).
//
// Pixels along the frequency axis are counted as the bands are drawn (FrequencyFilterData::
// paneCoordinate); positions along the slider are pane pixels along the band's edge.
//
// Threads: main thread only.

#include "views/frequency/states/FreqViewState.h"

#include <QPoint>

class DeviceContext;
class FrequencyFilterData;
struct FilterDrawEnvironment;

namespace FreqViewStates {

/// The pane's frequency axis and control layout for the filter operations.
FilterDrawEnvironment filterEnvironment(FrequencyView& view);
/// The same from the pane's drawing context.
FilterDrawEnvironment filterEnvironment(const DeviceContext& drawingContext);
/// The handle size the bands' controls are placed and hit with (pixels).
double filterHandleSize(const FilterDrawEnvironment& pane);
/// The filters of the pane's session.
FrequencyFilterData& filtersOf(FrequencyView& view);

class ModifyFrequencyFilter : public FreqViewState
{
public:
    using FreqViewState::FreqViewState;
    bool enter() override;
    bool exit(int nextIndex) override;
    bool onMouseMove(Qt::KeyboardModifiers modifiers, const QPoint& point) override;

    int edgePixel = 0;
    int widthPixels = 0;
    int centrePixel = 0;
    QPoint anchor;
};

class FilterStrengthSlider : public FreqViewState
{
public:
    using FreqViewState::FreqViewState;
    bool enter() override;
    bool exit(int nextIndex) override;
    bool onMouseMove(Qt::KeyboardModifiers modifiers, const QPoint& point) override;

private:
    void update(const QPoint& point);
};

} // namespace FreqViewStates
