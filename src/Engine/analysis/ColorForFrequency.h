#pragma once
// The colour of a sound frequency as visible light: the frequency is raised by octaves into the
// band of visible light and its wavelength is turned into RGB. The voice-range profiles colour
// their ranges and the note-slider labels with it.
//
// No state; safe from any thread.

#include <QColor>

/// Black for a frequency of 0 or less (and for one that is not finite). Otherwise the frequency
/// (Hz) is doubled until it is at least 394463760526315.75 Hz (the light of 760 nm), so that its
/// wavelength 2.99792458e17 / f nm lies in (380, 760], and the colour is
/// wavelengthToColor(wavelength, 0.8). 440 Hz becomes about 619.68 nm: red 1, green about 0.47.
QColor colorForFrequency(double frequency);

/// A visible-spectrum ramp: the RGB of light of `wavelength` nm, dimmed towards both ends of the
/// visible band (factor 0.3 .. 1 below 420 nm and above 700 nm), each channel raised to `gamma`;
/// alpha 1. Wavelengths above 780 nm are black; channel values are kept within 0 .. 1.
QColor wavelengthToColor(double wavelength, double gamma);
