#pragma once
// A spectrum whose picture is known: 200 bins at 400 Hz sample rate (bin i is i Hz) on a linear
// axis of one hertz per pixel over 0..200 Hz, a floor at -80 dB and two narrow peaks, 50 Hz at
// -20 dB and 150 Hz at -40 dB (each falling 10 dB per bin to the floor).
#include "Engine/analysis/FreqViewModelSpectrum.h"
#include "Engine/settings/LinLogConverter.h"

#include <algorithm>
#include <cmath>

struct SyntheticSpectrum
{
    static constexpr int bins = 200;
    static constexpr double floorLevel = -80.0;

    SyntheticSpectrum()
    {
        axis.setScaleMode(LinLogConverter::linearMode, false);
        axis.setRange(false, 0.0, double(bins));
        axis.setNumPixels(bins);
        SpectrogramColumnSettings settings;
        settings.pixelRows = bins;
        settings.bins = bins;
        settings.sampleRate = 2.0 * bins;
        settings.axis = axis;
        model.setColumnSettings(settings);
        SpectrumResult& result = model.currentResult();
        result.values.assign(std::size_t(bins), float(floorLevel));
        for (int i = 0; i < bins; ++i) {
            const double peak = std::max(-20.0 - 10.0 * std::abs(i - 50), -40.0 - 10.0 * std::abs(i - 150));
            result.values[std::size_t(i)] = float(std::max(floorLevel, peak));
        }
        result.minLevel = float(floorLevel);
        result.maxLevel = -20.0f;
        result.rowsValid = false;
    }

    /// The level (dB) at a frequency, as drawn.
    static double levelAt(int hertz)
    {
        return std::max(floorLevel, std::max(-20.0 - 10.0 * std::abs(hertz - 50), -40.0 - 10.0 * std::abs(hertz - 150)));
    }

    LinLogConverter axis{1.0};
    FreqViewModelSpectrum model;
};
