#pragma once
// FilterDrawEnvironment: what a painter hands FrequencyFilterData::drawAll for one drawing pass:
// the view's frequency axis, the pane size, the orientation, the draw context and the view's
// control layout. Nothing is owned; everything must outlive the pass.
//
// Threads: the thread of the drawing pass (the render thread while the main thread is blocked).
class FilterControlLayout;
class FilterDrawContext;
class FrequencyFilterMetrics;
class LinLogConverter;

struct FilterDrawEnvironment
{
    const LinLogConverter* converter = nullptr;
    int width = 0;  ///< pane pixels
    int height = 0; ///< pane pixels
    /// The frequency axis is vertical (band edges are horizontal lines).
    bool frequencyVertical = true;
    FilterDrawContext* context = nullptr;
    const FilterControlLayout* layout = nullptr;
    /// Null: FrequencyFilterMetrics::defaultMetrics().
    const FrequencyFilterMetrics* metrics = nullptr;
};
