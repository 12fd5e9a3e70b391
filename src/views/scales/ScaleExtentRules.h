#pragma once
// The size rules of a scale across its axis, shared by the scale panes and the size calculators.
// Pixels: the height of a horizontal scale, the width of a vertical one.
//
// Threads: main thread (reads the options, measures the painter's font).

class ScalePainter;

namespace ScaleExtentRules {

/// One line of labels (font height + 7 units) for a horizontal scale, with vertical text or when
/// forced; otherwise the painter's label column.
int preferred(const ScalePainter& painter, bool horizontal, bool force, bool verticalText, int fontHeight);
/// 1.5 font heights with vertical text or when forced; otherwise the label column.
int minimum(const ScalePainter& painter, bool force, bool verticalText, int fontHeight);

} // namespace ScaleExtentRules
