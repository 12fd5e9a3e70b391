#pragma once
// SpectrogramColumnSettings: what the spectrogram column store needs to lay out a column: the
// view's size, the spectrum it pools and its frequency axis. Built by the session's view layout
// and copied whole into the store (SpectrogramColumnStore::setSettings).
//
// Threads: a value.

#include "Engine/settings/LinLogConverter.h"

struct SpectrogramColumnSettings
{
    /// The frequency view's orientation flag, passed on as the session layout gives it.
    int orientation = 1;
    /// Width of the view in pixels (time axis).
    int width = 0;
    /// Pixels along the frequency axis.
    int pixelRows = 0;
    /// Spectrum bins per column.
    int bins = 0;
    /// Sample rate of the analysed audio in Hz.
    double sampleRate = 0.0;
    /// Copy of the view's frequency-axis converter (lowest allowed frequency 1 Hz by default).
    LinLogConverter axis{1.0};
    /// Above 0: every column holds this many values; 0: one value per point of the row map.
    int fixedValuesPerColumn = 0;
    /// Extra values per column (twice the number of spectral peaks shown, else 0).
    int extraPerColumn = 0;
};
