#pragma once
// SliderTransform: how a slider set maps its slider times onto pane positions.
//
// A position is a fraction 0..1 of the pane's time axis; a time is seconds of the recording when
// the set is in timeline mode, slot units when the sliders are pinned to the screen.
//   position = positionCentre + inverseWidth · (time − centre)
//   time     = centre + width · (position − positionCentre)
// setRange(begin, end) maps begin..end onto the whole pane (0..1). inverseWidth is 0 when width
// is 0, so an empty range puts everything at positionCentre instead of dividing by zero.
//
// Threads: a plain value.

struct SliderTransform
{
    double width = 1.0;
    double centre = 0.5;
    double inverseWidth = 1.0;
    /// The width again (kept beside the others as the stored form has it).
    double widthCopy = 1.0;
    double positionCentre = 0.5;

    /// begin..end onto positions 0..1.
    void setRange(double begin, double end)
    {
        width = end - begin;
        widthCopy = width;
        centre = (begin + end) / 2.0;
        inverseWidth = width != 0.0 ? 1.0 / width : 0.0;
        positionCentre = 0.5;
    }
    double toPosition(double time) const { return positionCentre + inverseWidth * (time - centre); }
    double toTime(double position) const { return centre + width * (position - positionCentre); }
};
