#pragma once
// PaneSinkFit: a sink that a frequency pane's painter makes or prepares between two resizes of the
// pane takes the size the pane last had. A pane that was never laid out has no size yet; its sinks
// then get one pixel each way rather than none.
//
// Threads: the render thread, as the painters' drawing.

class LineNormalSinkWithBreaks;
class RhiDrawableItem;

namespace PaneSinkFit {

/// Sizes `sink` to width x height pixels (each at least 1) at the device pixel ratio.
void fit(RhiDrawableItem& sink, int width, int height, double devicePixelRatio);
/// A line along the frequency axis: oriented (frequencyVertical: the axis runs vertically), then
/// sized as fit sizes a sink.
void fitLine(LineNormalSinkWithBreaks& line, bool frequencyVertical, int width, int height, double devicePixelRatio);

} // namespace PaneSinkFit
