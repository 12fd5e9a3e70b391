#pragma once
// The linear value-to-pixel map of a scale, filled by the scale's owner before each drawing:
// pixel(v) = (v - centreValue) × pixelsPerValue + centrePixel. The painter reads only those
// three; the size calculators, which never draw, keep the defaults.

struct ScaleValueMap
{
    double valueSpan = 1.0;
    double centreValue = 0.5;
    double pixelsPerValue = 1.0;
    double valuesPerPixel = 1.0;
    double centrePixel = 0.5;
};
