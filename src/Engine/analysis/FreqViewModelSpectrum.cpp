#include "Engine/analysis/FreqViewModelSpectrum.h"

#include "Engine/analysis/FrequencyAnalyzer.h"
#include "platform/vector/VectorOps.h"

#include <QMutexLocker>

#include <algorithm>
#include <cmath>

FreqViewModelSpectrum::FreqViewModelSpectrum() = default;
FreqViewModelSpectrum::~FreqViewModelSpectrum() = default;

std::unique_lock<QBasicMutex> FreqViewModelSpectrum::lockAnalyzer() const
{
    FrequencyAnalyzer* analyzer = primaryState.getAnalyzer();
    return analyzer ? std::unique_lock<QBasicMutex>(analyzer->getMutex()) : std::unique_lock<QBasicMutex>();
}

void FreqViewModelSpectrum::setup(WaveViewModelDataSource* source, FrequencyAnalyzer* analyzer,
                                  PitchDataSource* pitchSource, bool normalize, double slicesPerSecond,
                                  double averagingSeconds, double smoothingRadiusHz, bool enabled)
{
    const int window = analyzer ? analyzer->getFrameCount() : 0;
    primaryState.setup(source, analyzer, pitchSource, window, normalize, true, true);
    const double sampleRate = analyzer ? analyzer->getSampleRate() : 0.0;
    settings.sampleRate = sampleRate;
    averagingLength = std::max(window, static_cast<int>(std::lround(averagingSeconds * sampleRate)));
    if (slicesPerSecond > 0.0) {
        const double g = sampleRate / slicesPerSecond;
        primaryState.setAveragingHop(std::min(window / 2, static_cast<int>(std::lround(g))));
    }
    if (secondaryState)
        setDataSource(source, secondaryState->getDataSource());

    const int bins = primaryState.getBins();
    for (SpectrumResult& r : results) {
        r.values.assign(static_cast<size_t>(bins), 0.0f);
        r.minLevel = r.maxLevel = 0.0f;
        r.minIndex = r.maxIndex = 0;
        r.rowsValid = false;
        r.pitch = 0.0;
        r.peak = 0.0;
        r.rowsLogScale = true;
    }
    SpectrumResult& w = writeBuffer();
    primaryState.setOutput(&w.values);
    if (secondaryState) {
        w.secondaryValues.resize(w.values.size());
        secondaryState->setOutput(&w.secondaryValues);
    }

    smoothingEnabled = enabled;
    if (enabled) {
        const double binsPerHz = analyzer ? analyzer->binsPerHz : 0.0;
        const double sigma = std::max(0.2, smoothingRadiusHz * binsPerHz);
        const int length = 2 * static_cast<int>(std::ceil(3.0 * sigma)) + 1;
        if (sigma != smoother.getSigma() || length != smoother.getLength())
            smoother.generateGaussianKernel(sigma, length);
    } else {
        smoother.clearKernel();
    }
}

void FreqViewModelSpectrum::makeSecondary(WaveViewModelDataSource* secondSource)
{
    if (!secondaryState)
        secondaryState = std::make_unique<SpectrumAnalysisState>();
    secondaryState->setup(secondSource, primaryState.getAnalyzer(), nullptr, primaryState.getWindowLength(),
                          primaryState.isNormalizing(), true, true);
    SpectrumResult& w = writeBuffer();
    w.secondaryValues.resize(w.values.size());
    secondaryState->setOutput(&w.secondaryValues);
}

void FreqViewModelSpectrum::setDataSource(WaveViewModelDataSource* source, WaveViewModelDataSource* secondSource)
{
    const auto locker = lockAnalyzer();
    primaryState.clear();
    if (secondaryState)
        secondaryState->clear();
    primaryState.setDataSource(source);
    if (secondSource)
        makeSecondary(secondSource);
    else
        secondaryState.reset();
}

void FreqViewModelSpectrum::setColumnSettings(const SpectrogramColumnSettings& newSettings)
{
    settings.sampleRate = newSettings.sampleRate;
    settings.orientation = newSettings.orientation;
    settings.width = newSettings.width;
    settings.pixelRows = newSettings.pixelRows;
    settings.bins = newSettings.bins;
    settings.axis = newSettings.axis;
    settings.fixedValuesPerColumn = newSettings.fixedValuesPerColumn;
    settings.extraPerColumn = newSettings.extraPerColumn;
    rowMap.setup(settings.pixelRows, settings.bins, settings.sampleRate, settings.axis,
                 settings.fixedValuesPerColumn, 0);
    for (SpectrumResult& r : results)
        r.rowsValid = false;
}

void FreqViewModelSpectrum::setAxis(const LinLogConverter& axis)
{
    if (settings.pixelRows == 0)
        return;
    settings.axis = axis;
    rowMap.setup(settings.pixelRows, settings.bins, settings.sampleRate, settings.axis,
                 settings.fixedValuesPerColumn, 0);
    for (SpectrumResult& r : results)
        r.rowsValid = false;
}

void FreqViewModelSpectrum::finishWriteBuffer()
{
    SpectrumResult& w = writeBuffer();
    w.frameRange = primaryState.getFrameRange();
    w.rowsValid = false;
    const int n = static_cast<int>(w.values.size());
    vec::minMaxIndex(w.values.data(), n, &w.minLevel, &w.minIndex, &w.maxLevel, &w.maxIndex);
    if (smoothingEnabled) {
        smoother.convolve(w.values.data(), n, w.smoothedValues);
        if (primaryState.isNormalizing() && n > 0) {
            const float top = vec::max(w.smoothedValues.data(), n);
            if (top > ColumnAverage::normaliseAbove)
                vec::subC(w.smoothedValues.data(), top, n);
        }
    }
}

void FreqViewModelSpectrum::compute(int frame, int totalFrames, bool averaged)
{
    const auto locker = lockAnalyzer();
    if (averaged) {
        primaryState.averageEnding(frame, totalFrames, averagingLength);
        if (secondaryState)
            secondaryState->averageEnding(frame, totalFrames, averagingLength);
    } else {
        primaryState.computeAt(frame, totalFrames);
        if (secondaryState)
            secondaryState->computeAt(frame, totalFrames);
    }
    SpectrumResult& w = writeBuffer();
    w.pitch = primaryState.getValue();
    w.peak = primaryState.getPeak();
    finishWriteBuffer();
}

void FreqViewModelSpectrum::averageRangeInto(const FrameRange& frames, int totalFrames)
{
    const auto locker = lockAnalyzer();
    primaryState.averageRange(frames, totalFrames, true);
    finishWriteBuffer();
}

void FreqViewModelSpectrum::publish()
{
    const auto locker = lockAnalyzer();
    QMutexLocker own(&mutex);
    std::swap(writeIndex, readyIndex);
    newResult = true;
    SpectrumResult& w = writeBuffer();
    primaryState.setOutput(&w.values);
    if (secondaryState) {
        w.secondaryValues.resize(w.values.size());
        secondaryState->setOutput(&w.secondaryValues);
    }
}

SpectrumResult& FreqViewModelSpectrum::acquireResult()
{
    QMutexLocker own(&mutex);
    if (newResult) {
        std::swap(readyIndex, readIndex);
        newResult = false;
    }
    return results[static_cast<size_t>(readIndex)];
}

void FreqViewModelSpectrum::mapToRows(SpectrumResult& result, const FrequencyRowMap& map)
{
    const int n = map.getFixedCount() > 0 ? map.getFixedCount() : map.getRows();
    if (result.rowsValid && static_cast<int>(result.rowValues.size()) == n && result.rowsLogScale == map.isLogarithmic())
        return;
    // The map writes one value per point, which may be a few more than the rows (its first and
    // last points may lie outside the axis).
    result.rowValues.resize(static_cast<size_t>(std::max(n, map.getPointCount())));
    if (!result.values.empty() && !result.rowValues.empty()
        && map.getRequiredBinCount() <= static_cast<int>(result.values.size())) {
        map.mapSpectrum(result.values.data(), result.rowValues.data());
        map.extrapolateEnds(result.rowValues.data());
    }
    result.rowValues.resize(static_cast<size_t>(n));
    result.rowsLogScale = map.isLogarithmic();
    result.rowsValid = true;
}

bool FreqViewModelSpectrum::mapSecondaryToRows(SpectrumResult& result, const FrequencyRowMap& map)
{
    if (result.secondaryValues.empty())
        return false;
    result.secondaryRowValues.resize(static_cast<size_t>(std::max(map.getRows(), map.getPointCount())));
    if (map.getRequiredBinCount() <= static_cast<int>(result.secondaryValues.size())) {
        map.mapSpectrum(result.secondaryValues.data(), result.secondaryRowValues.data());
        map.extrapolateEnds(result.secondaryRowValues.data());
    }
    result.secondaryRowValues.resize(static_cast<size_t>(map.getRows()));
    return true;
}

void FreqViewModelSpectrum::clearStates()
{
    const auto locker = lockAnalyzer();
    primaryState.clear();
    if (secondaryState)
        secondaryState->clear();
}
