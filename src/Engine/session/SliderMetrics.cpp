#include "Engine/session/SliderMetrics.h"

#include "Engine/session/NoteSliderGrabDistance.h"
#include "Engine/settings/ColorTable.h"
#include "Engine/settings/NoteMath.h"

namespace SliderMetricsState {
SliderMetrics current;
} // namespace SliderMetricsState

const SliderMetrics& SliderMetrics::get()
{
    return SliderMetricsState::current;
}

void SliderMetrics::update()
{
    const double s = ColorTable::displayScaleFactor();
    SliderMetrics& m = SliderMetricsState::current;
    m.hitTolerance = 3.5 * s;
    m.handleGap = NoteMath::roundToInt(15.0 * s);
    m.handleGapOdd = m.handleGap | 1;
    m.boxOffset = NoteMath::roundToInt(38.0 * s);
    m.labelMargin = NoteMath::roundToInt(8.0 * s);
    noteSliderGrabDistance = m.hitTolerance;
}

void SliderMetrics::ensureComputed()
{
    static const bool computed = (update(), true);
    (void)computed;
}
