#include "Engine/analysis/FreqViewModelSpectrogram.h"

#include "Engine/analysis/Analyzer.h"
#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/analysis/FreqViewModelSpectrum.h"
#include "Engine/analysis/FrequencyAnalyzer.h"
#include "Engine/audio/WaveViewModelDataSource.h"

#include <algorithm>

FreqViewModelSpectrogram::FreqViewModelSpectrogram(const std::string& name_) : name(name_) {}

FreqViewModelSpectrogram::~FreqViewModelSpectrogram() = default;

const SpectrumResult* FreqViewModelSpectrogram::getCurrentAnalysisState() const
{
    return spectrumModel != nullptr ? &spectrumModel->currentResult() : nullptr;
}

void FreqViewModelSpectrogram::setDataSource(WaveViewModelDataSource* source)
{
    dataSource.store(source);
}

void FreqViewModelSpectrogram::setColumnSettings(const SpectrogramColumnSettings& settings, bool enable)
{
    enabled.store(enable);
    columnStore.setSettings(settings);
}

std::int64_t FreqViewModelSpectrogram::runFrames(int count) const
{
    if (count <= 0)
        return 0;
    if (windowSize >= hop)
        return std::int64_t(windowSize - hop) + std::int64_t(hop) * count;
    return std::int64_t(windowSize) * count;
}

std::int64_t FreqViewModelSpectrogram::requiredFrames(int columns) const
{
    if (columns <= 0 || windowSize <= 0)
        return 0;
    const std::int64_t w = windowSize;
    const std::int64_t h = hop;
    // What the layout has always reserved ...
    const std::int64_t usual = h < w ? w + std::int64_t(columns) * h + w / 2 - h : w * columns;
    // ... and two runs of together `columns` columns, each with its own lead-in of w - h frames.
    const std::int64_t twoRuns = runFrames(columns - 1) + runFrames(1);
    return std::max(usual, twoRuns);
}

int FreqViewModelSpectrogram::analyzerOverrun() const
{
    const auto* frequencyAnalyzer = dynamic_cast<const FrequencyAnalyzer*>(analyzer);
    if (!frequencyAnalyzer)
        return 0;
    return std::max(0, frequencyAnalyzer->getFrameCount() - windowSize);
}

void FreqViewModelSpectrogram::resizeSampleBuffer()
{
    WaveViewModelDataSource* source = dataSource.load();
    channels = std::max(1, source ? source->getReadChannelCount() : 1);
    const std::int64_t frames = requiredFrames(width);
    const std::size_t size = frames > 0 ? std::size_t(frames + analyzerOverrun()) * std::size_t(channels) : 0;
    if (size != samples.size())
        aligned_vector<float>().swap(samples);
    samples.assign(size, 0.0f);
    setRingSize(width);
}

void FreqViewModelSpectrogram::ensureCapacity()
{
    const std::int64_t frames = requiredFrames(width);
    if (frames <= 0)
        return;
    const std::size_t size = std::size_t(frames + analyzerOverrun()) * std::size_t(channels);
    if (samples.size() < size)
        samples.resize(size, 0.0f);
}

void FreqViewModelSpectrogram::update(const FreqViewModelInput& input, bool clear)
{
    // 1. The old state, then the step's view of the input.
    const FrameRange oldRange = columnRange;
    const FrameRange oldBounds = validBounds;
    columnRange = input.pendingColumnRange;
    width = input.width;
    visibleColumns = input.width;
    windowSize = std::min(input.windowSize, 2 * input.binCount);
    hop = std::max(input.hop, 1);
    binCount = input.binCount;
    displayMode = input.displayMode;
    halfWindow = windowSize / 2;
    fileColumns = FrameRange(input.firstColumn, input.totalColumns);
    validBounds = input.followedFile ? FrameRange(input.followedFirstColumn, input.followedTotalColumns) : fileColumns;

    // 2. How much is invalid.
    const int level = input.dirtyLevel;
    wholeRangeInvalid = level < 3;
    bool full = input.resetRequested || level < 3 || invalidateAll;

    // 3. A new generation of the store (settings or axis) redraws everything.
    ColumnSlot& slot = *columnStore.writeSlot();
    if (slot.appliedGeneration != seenGeneration) {
        seenGeneration = slot.appliedGeneration;
        slot.fullRefresh = true;
        full = true;
    } else if (full) {
        slot.fullRefresh = true;
    }

    // 4. New analysis parameters. The painter spreads the ring's columns over the pane, so a ring
    // of another width than the view's would draw the columns stretched against the time axis:
    // a width that changed without the analysis being marked changed resizes it too.
    if (input.analysisChanged || ringSize != width) {
        if (analyzer) {
            // The input holds the lowest and highest level (dB); the analyzer takes top and range.
            analyzer->setLevelRange(input.levelRange.max, input.levelRange.max - input.levelRange.min);
            analyzer->reset();
            analyzer->setAveragingCount(std::min(windowSize, hop));
        }
        const bool ringResized = ringSize != width;
        resizeSampleBuffer();
        if (level < 2 || ringResized) {
            full = true;
            slot.fullRefresh = true;
        }
    }
    ensureCapacity();

    // 5. Which columns to compute.
    updateRanges(oldRange, oldBounds, full);

    // 6. The slot's geometry for the painter.
    slot.clipToRange(columnRange.intersected(fileColumns));
    slot.hop = hop;
    slot.scrollFraction = input.scrollFraction;
    slot.ringSize = ringSize;
    slot.ringOffset = ringOffset;
    slot.columnRange = columnRange;

    // 7. The columns.
    if (enabled.load()) {
        if (level <= 1) {
            computeVisible(slot, full);
        } else {
            computeInvalidRuns(slot, columnRange.start >= oldRange.start);
            if (level == 2)
                ringOffset = 0;
        }
    }

    // 8. The selection, and the slot is done.
    setSelection(true, input.selection, hop);
    slot.selectionColumns = selectionColumns;
    slot.updated = true;

    if (clear)
        clearChanges();
}
