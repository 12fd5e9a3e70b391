#include "views/scales/AmplitudeScaleWindowSizeCalculator.h"

#include "Engine/settings/SkarnelOptions.h"

AmplitudeScaleWindowSizeCalculator::AmplitudeScaleWindowSizeCalculator()
    : ScaleWindowSizeCalculator(ScaleAxisKind::Amplitude)
{
    AmplitudeScaleWindowSizeCalculator::updateFromOptions();
}

void AmplitudeScaleWindowSizeCalculator::updateFromOptions()
{
    scalePainter.axisKind = Options::SkarnelOptions::getInstance().windowLayout.waveformUseDB ? ScaleAxisKind::Intensity
                                                                                              : ScaleAxisKind::Amplitude;
    ScaleWindowSizeCalculator::updateFromOptions();
}
