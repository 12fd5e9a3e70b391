// A pitch track drawn as the frequency pane's pitch layer draws it, for the readback tests of the
// painters that share a pane with it: one pitch slice per pixel column, a linear frequency axis of
// one hertz per pixel row (f Hz lies on pane row rows - 1 - f).
#pragma once

#include "Engine/analysis/PitchRangeMapping.h"
#include "Engine/settings/LinLogConverter.h"
#include "rhi/ActiveBufferSetScope.h"
#include "rhi/LineNormalSinkWithBreaks.h"
#include "views/painters/PitchTrackGeometry.h"

#include <QMatrix4x4>

#include <cstdint>
#include <vector>

namespace PitchLineScene {

inline LinLogConverter oneHertzPerRow(int rows)
{
    LinLogConverter axis(1.0);
    axis.setScaleMode(LinLogConverter::linearMode, false);
    axis.setRange(false, 0.0, double(rows));
    axis.setNumPixels(rows);
    return axis;
}

// Slice i at the left edge of column i.
inline PitchRangeMapping onePerColumn(int columns)
{
    PitchRangeMapping range;
    range.firstSlice = 0;
    range.endSlice = columns;
    range.sliceStep = 1;
    range.sliceCentre = columns / 2.0;
    range.sliceSpan = columns;
    range.twoOverSpan = 2.0 / columns;
    return range;
}

// Fills `sink` with the track of `pitch` (0 = unvoiced), one strip per voiced run; called inside
// the pane's synchronise step, before the sink registers itself.
inline void drawPitch(LineNormalSinkWithBreaks& sink, const std::vector<float>& pitch, const LinLogConverter& axis,
                      int width, int height, std::uint32_t color, float lineWidth)
{
    struct Out
    {
        LineNormalSinkWithBreaks& sink;
        void breakLine() { sink.endStrip(); }
        void addPoint(float x, float y) { sink.addPoint(x, y); }
    };
    const std::vector<float> jumps(pitch.size(), 0.0f);
    sink.clear();
    ActiveBufferSetScope scope(sink);
    sink.setMVPMatrix(QMatrix4x4());
    sink.setUniformColor(color);
    sink.setLineWidth(lineWidth);
    Out out{sink};
    PitchTrackGeometry(onePerColumn(width), axis, true, width, height).curve(pitch, jumps, out);
}

} // namespace PitchLineScene
