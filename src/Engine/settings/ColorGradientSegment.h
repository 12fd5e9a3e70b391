#pragma once
// The interpolation between two consecutive stops of a colour map.
//
// Positions are doubles in gradient units (0 to 1); channel values are floats 0 to 1. The colour
// at a position x uses t = (x - start) * invLength and one of three rules:
//   0 nearest: the end colour when t >= 0.5 (or t is not a number), else the start colour;
//   1 linear:  start + difference * t;
//   2 cosine:  w = (1 - cos(t * pi)) / 2, start * (1 - w) + end * w (rounded away from zero).
// Each channel is then scaled by 255, rounded and cut to its low 8 bits; alpha is 0.
// Used by ColorGradientModel's fill and on its own (the note combo samples one segment linearly).
// Threads: a plain value.

#include "Engine/settings/ColorGradientStop.h"

#include <cstdint>

class ColorGradientSegment
{
public:
    double start = 0.0;
    /// 1 / (end - start); infinite for a segment of zero length.
    double invLength = 0.0;
    double end = 0.0;
    float redStart = 0.0f;
    float redDifference = 0.0f;
    float redEnd = 0.0f;
    float greenStart = 0.0f;
    float greenDifference = 0.0f;
    float greenEnd = 0.0f;
    float blueStart = 0.0f;
    float blueDifference = 0.0f;
    float blueEnd = 0.0f;

    ColorGradientSegment() = default;
    /// The segment from stop `from` to stop `to`.
    ColorGradientSegment(const ColorGradientStop& from, const ColorGradientStop& to);

    /// (x - start) * invLength. At the start of a zero-length segment that product is not a
    /// number; it then counts as 1, so the segment gives its end colour (the later stop wins).
    double parameterAt(double x) const;

    /// Packed colour (alpha 0) at position x by interpolation rule 0, 1 or 2 (any other value
    /// counts as 1). x outside the segment extrapolates; ColorGradientModel::colorAt clamps first.
    std::uint32_t colorAt(double x, int interpolation = 1) const;
    /// The same with a given t instead of a position.
    std::uint32_t colorAtParameter(double t, int interpolation = 1) const;
};
