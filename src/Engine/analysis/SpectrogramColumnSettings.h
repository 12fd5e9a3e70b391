#pragma once
// SpectrogramColumnSettings: what a frequency pane's layout says about its columns: the time-axis
// width, the pixel rows of the frequency axis, the bins of each spectrum, the sample rate and the
// axis converter, and how many values each column keeps. Built by the session's layout code and
// copied whole by the models that draw into the pane.
// Threads: a plain value.

#include "Engine/settings/LinLogConverter.h"

struct SpectrogramColumnSettings
{
    /// The frequency view's orientation flag as the session layout gives it.
    int orientation = 1;
    /// Pixels along the time axis.
    int width = 0;
    /// Pixels along the frequency axis.
    int pixelRows = 0;
    /// Spectrum bins per column.
    int bins = 0;
    /// Hz.
    double sampleRate = 0.0;
    LinLogConverter axis = LinLogConverter(1.0);
    /// Above 0: every column holds this many values; 0: one per point of the row map.
    int fixedValuesPerColumn = 0;
    /// Extra values per column (spectral peaks), 0 when none are shown.
    int extraPerColumn = 0;
};
