#pragma once
// TarveloViewSizers: the pane-less measurers a document view hands to its pane layouter: the
// scale size calculators (seconds time scale, intensity, two frequency scales), the two amplitude
// scales (time ruler and waveform) and the voice-range charts of track 0 and 1.
//
// Threads: GUI thread (they measure fonts).
#include "views/scales/AmplitudeScaleWindowSizeCalculator.h"
#include "views/scales/ScaleWindowSizeCalculator.h"
#include "views/voicerange/AmbitusViewSizeCalculator.h"

class LinLogConverter;

class TarveloViewSizers
{
public:
    TarveloViewSizers(LinLogConverter* track0, LinLogConverter* track1)
        : staff0(track0), staff1(track1)
    {
    }

    ScaleWindowSizeCalculator timeScale{ScaleAxisKind::TimeSeconds};
    ScaleWindowSizeCalculator intensityScale{ScaleAxisKind::Intensity};
    ScaleWindowSizeCalculator frequencyScale0{ScaleAxisKind::Frequency};
    ScaleWindowSizeCalculator frequencyScale1{ScaleAxisKind::Frequency};
    AmplitudeScaleWindowSizeCalculator rulerAmplitude;
    AmplitudeScaleWindowSizeCalculator waveAmplitude;
    AmbitusViewSizeCalculator staff0;
    AmbitusViewSizeCalculator staff1;
};
