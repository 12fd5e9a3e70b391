#pragma once
// Colour ramps computed from numbers. No state; safe from any thread.

#include <QColor>

/// The rainbow ("sinebow") colour at t: with u = t + 0.5, red = sin²(π u),
/// green = sin²(π (1/3 - u)), blue = sin²(π (2/3 - u)), each clamped to 0 .. 1, alpha 1.
/// t in 0 .. 1 runs once around the rainbow (period 1): t = 0 and t = 1 give (1, 0.25, 0.25),
/// t = 0.5 gives (0, 0.75, 0.75).
QColor sinebowColor(double t);

/// The colour of a frequency in Hz raised by octaves into visible light: hz is doubled until it
/// is at least 3.8e14, then mapped with sinebowColor((hz - 3.8e14) / 4e14).
/// A frequency that is not a positive finite number has no octave in light; it gets
/// sinebowColor(0).
QColor frequencyColor(double hz);
