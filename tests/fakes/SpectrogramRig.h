#pragma once
// SpectrogramRig: the analyzer, spectrogram model and analysis input that the end-to-end
// spectrogram tests build alike: a Hann analyzer of `points` over the source, `rows` pixel rows on
// a logarithmic 16 Hz .. 4186 Hz axis, the spectrogram display mode with the given hop and a level
// range of -20 .. 80 dB. The tests set the view's width and columns themselves.
//
// Threads: built and changed on the test's thread; the update thread steps `model`.

#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/analysis/FreqViewModelSpectrogram.h"
#include "Engine/analysis/FrequencyAnalyzer.h"
#include "Engine/analysis/SpectrogramColumnSettings.h"
#include "Engine/analysis/WindowFunction.h"
#include "Engine/settings/LinLogConverter.h"

class WaveViewModelDataSource;

inline LinLogConverter spectrogramTestAxis(int rows)
{
    LinLogConverter axis(1.0);
    axis.setScaleMode(LinLogConverter::logarithmicMode, false);
    axis.setRange(false, 16.0, 4186.0);
    axis.setNumPixels(rows);
    return axis;
}

struct SpectrogramRig
{
    SpectrogramRig(WaveViewModelDataSource* source, int points, int rows, int rate, int hop)
    {
        analyzer.init(points, points, WindowFunction::Hann, rate, 0.0);
        model.analyzer = &analyzer;
        model.setDataSource(source);
        SpectrogramColumnSettings settings;
        settings.pixelRows = rows;
        settings.bins = points / 2;
        settings.sampleRate = rate;
        settings.axis = spectrogramTestAxis(rows);
        model.setColumnSettings(settings, true);

        input.setDisplayMode(2, 0);
        input.setWindow(points, points / 2);
        input.setHop(hop);
        input.setLevelRange(-20.0, 80.0);
    }
    SpectrogramRig(const SpectrogramRig&) = delete;
    SpectrogramRig& operator=(const SpectrogramRig&) = delete;

    FrequencyAnalyzer analyzer;
    FreqViewModelSpectrogram model;
    FreqViewModelInput input;
};
