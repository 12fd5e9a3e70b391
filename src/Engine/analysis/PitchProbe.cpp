#include "Engine/analysis/PitchProbe.h"

#include "Engine/analysis/PitchDataSource.h"
#include "Engine/analysis/PitchResult.h"
#include "Engine/audio/WaveViewModelDataSource.h"
#include "Engine/settings/AnalyzerData.h"

#include <algorithm>

PitchProbe::PitchProbe() : pitchFilter(std::make_unique<tartini::Tartini3>())
{
    analyzer.setPitchFilter(pitchFilter.get());
}

PitchProbe::~PitchProbe() = default;

void PitchProbe::configure(WaveViewModelDataSource* newSource, const Options::AnalyzerData& settings,
                           PitchDataSource* hints)
{
    source = newSource;
    pitchHints = hints;
    const int sampleRate = source ? source->getSampleRate() : 0;
    pitchFilter->configure(sampleRate, settings);
    Options::AnalyzerData copy(settings);
    copy.configureForPitch(sampleRate);
    analyzer.configure(copy, 0, sampleRate);
    samples.assign(static_cast<size_t>(std::max(analyzer.getFrameCount(), 0)), 0.0f);
}

bool PitchProbe::pitchAtFrameInto(int centreFrame, PitchResult& result)
{
    const int frames = analyzer.getFrameCount();
    if (!source || frames <= 0 || static_cast<int>(samples.size()) < frames)
        return false;
    const float hint = pitchHints ? static_cast<float>(pitchHints->getSlicePitchAtFrame(centreFrame)) : 0.0f;
    source->readFrames(samples.data(), centreFrame - frames / 2, frames, true, false);
    analyzer.computePowerSpectrumInternal(samples.data());
    PitchFilterBase* filter = analyzer.getPitchFilter();
    if (!filter)
        return false;
    filter->process(samples.data() + analyzer.getPitchBlockOffset(), &result, hint);
    return result.pitch > 0.0;
}

double PitchProbe::pitchAtFrame(int centreFrame)
{
    PitchResult result;
    pitchAtFrameInto(centreFrame, result);
    return result.pitch;
}
