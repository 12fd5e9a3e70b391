#include "Engine/analysis/SpectrumAnalysisState.h"

#include "Engine/analysis/FrequencyAnalyzer.h"
#include "Engine/analysis/PitchDataSource.h"
#include "Engine/analysis/PitchProbe.h"
#include "Engine/analysis/PitchResult.h"
#include "Engine/audio/WaveViewModelDataSource.h"
#include "platform/vector/VectorOps.h"

#include <algorithm>
#include <cmath>

SpectrumAnalysisState::SpectrumAnalysisState(const void* override_) : overrideSource(override_)
{
    average.source = this;
    average.init(0, true);
}

void SpectrumAnalysisState::setup(WaveViewModelDataSource* source, FrequencyAnalyzer* analyzer_,
                                  PitchDataSource* pitchSource_, int windowFrames, bool normalize_, bool uncentred_,
                                  bool convertToDb_)
{
    hasResult.store(false);
    dataSource = source;
    analyzer = analyzer_;
    pitchSource = pitchSource_;
    windowLength = std::max(windowFrames, 0);
    normalize = normalize_;
    uncentred = uncentred_;
    convertToDb = convertToDb_;
    defaultHop = std::max(1, windowLength / 2);
    geometryA.set(windowLength, defaultHop);
    geometryB.set(windowLength, defaultHop);
    bins = analyzer ? analyzer->halfPoints : 0;
    samples.assign(static_cast<size_t>(windowLength), 0.0f);
    output = nullptr;
    average.output = nullptr;
    average.init(bins, true);
    peak = 0.0f;
}

bool SpectrumAnalysisState::setAveragingHop(int hop)
{
    if (hop == defaultHop)
        return false;
    defaultHop = hop;
    geometryA.set(windowLength, hop);
    geometryB.set(windowLength, hop);
    clear();
    return true;
}

void SpectrumAnalysisState::clear()
{
    hasResult.store(false);
    frameRange = FrameRange();
    average.init(bins, true);
    value = 0.0;
    peak = 0.0f;
}

void SpectrumAnalysisState::setOutput(aligned_vector<float>* newOutput)
{
    output = newOutput;
    average.output = newOutput;
    if (output)
        output->resize(static_cast<size_t>(bins), 0.0f);
}

float SpectrumAnalysisState::readWindow(int start, bool withPeak)
{
    if (dataSource)
        dataSource->readFrames(samples.data(), start, windowLength, true, false);
    else
        vec::zero(samples.data(), windowLength);
    if (!withPeak)
        return 0.0f;
    float low = 0.0f;
    float high = 0.0f;
    vec::minMax(samples.data(), windowLength, &low, &high);
    return std::max(std::fabs(low), std::fabs(high));
}

void SpectrumAnalysisState::computeAt(int frame, int total, PitchResult* out)
{
    const int w = windowLength;
    const int a = std::min(frame, total);
    frameRange = FrameRange(a - w, a);
    if (w == 0 || total == 0 || !analyzer || !output || analyzer->getFrameCount() > w) {
        hasResult.store(false);
        return;
    }
    peak = readWindow(a - w, true);
    output->resize(static_cast<size_t>(bins));
    analyzer->computeLevelSpectrum(samples.data(), output->data());
    if (normalize && bins > 0) {
        float* v = output->data();
        const float top = vec::max(v, bins);
        if (top > ColumnAverage::normaliseAbove)
            vec::subC(v, top, bins);
    }
    hasResult.store(true);

    const int centre = static_cast<int>(std::lround((static_cast<double>(frameRange.start) + frameRange.end) / 2.0));
    if (pitchAnalyzer) {
        if (out) {
            pitchAnalyzer->pitchAtFrameInto(centre, *out);
            value = out->pitch;
        } else {
            value = pitchAnalyzer->pitchAtFrame(centre);
        }
    } else if (pitchSource) {
        value = pitchSource->getPitchAtFrame(centre);
    } else {
        value = 0.0;
    }
}

void SpectrumAnalysisState::averageRange(const FrameRange& frames, int total, bool incremental)
{
    hasResult.store(false);
    value = 0.0;
    const bool roundUp = dataSource ? dataSource->isReadyForDisplay() : true;
    const bool centred = !uncentred;
    const FrameRange columns = geometry().frameRangeToColumns(frames, total, roundUp, centred);
    if (columns.isEmpty()) {
        frameRange = FrameRange();
        average.init(bins, true);
        value = 0.0;
        peak = 0.0f;
        return;
    }
    if (!incremental)
        average.reset(columns);
    average.setRange(columns);
    const bool pending = average.pendingUpdates != 0;
    if (pending) {
        average.removeColumns();
        average.addColumns(normalize);
    }
    hasResult.store(pending);
    value = average.averageValue;
    peak = average.maxPeak;
    frameRange = geometry().framesOfColumns(columns, centred);
}

void SpectrumAnalysisState::averageEnding(int frame, int total, int length)
{
    averageRange(FrameRange(frame - length, frame), total, true);
}

const float* SpectrumAnalysisState::columnAt(int column, double* valueOut, float* peakOut)
{
    if (overrideSource || !output || !analyzer || analyzer->getFrameCount() > windowLength)
        return nullptr;
    const int start = geometry().windowStart(column, !uncentred);
    const float columnPeak = readWindow(start, peakOut != nullptr);
    if (peakOut)
        *peakOut = columnPeak;
    output->resize(static_cast<size_t>(bins));
    analyzer->computePowerSpectrum(samples.data(), output->data());
    if (valueOut && pitchSource) {
        const int p = pitchSource->getPitchWindowSize();
        value = pitchSource->getPitchAtFrame(start + (windowLength - p) / 2);
        *valueOut = value;
    }
    return output->data();
}
