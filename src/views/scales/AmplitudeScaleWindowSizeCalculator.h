#pragma once
// AmplitudeScaleWindowSizeCalculator: the size calculator of the amplitude scale, whose labels are
// levels in dB (kind Intensity) while the waveform shows dB and amplitudes (kind Amplitude)
// otherwise; the kind is read again with the options.
//
// Threads: main thread only.

#include "views/scales/ScaleWindowSizeCalculator.h"

class AmplitudeScaleWindowSizeCalculator : public ScaleWindowSizeCalculator
{
public:
    AmplitudeScaleWindowSizeCalculator();
    void updateFromOptions() override;
};
