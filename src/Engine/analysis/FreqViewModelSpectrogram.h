#pragma once
// FreqViewModelSpectrogram: computes the spectrogram columns of one session's frequency view.
// Each update step takes a copy of the analysis input (FreqViewModelInput), works out which
// columns of the visible range are no longer valid (RangeModel), reads the frames those columns
// need from the session's audio in as few reads as possible, runs the spectrogram analyzer over
// each column and writes the results into the write slot of its SpectrogramColumnStore, from
// which the painter takes them. Columns that stay visible when the view scrolls are never
// recomputed; the painter's circular column buffer is rotated by ringOffset instead.
//
// Units: frames of the session's audio, absolute column numbers (column c covers frames from
// c * hop; its window starts halfWindow frames earlier), samples as floats.
// Sample buffer: reads are mixed to mono. When the window is longer than the hop, the frames of a
// run of columns lie contiguously (column k of a run hop * k frames after the first); otherwise
// each column's window is its own block of windowSize frames. The buffer always holds two runs of
// together `width` columns plus what the analyzer may read past a window, and no step reads or
// analyses more than `width` columns, whatever the column range, hop or window.
// Zoomed out so far that a column's hop is longer than its window, a column holds the largest level
// of each value over several windows spread across its hop, read one by one beside the buffer:
// one window alone would show one moment of each pixel's stretch of sound (a vibrato would alias
// into slow false waves).
//
// Threads: update runs on the spectrogram update thread (or the requesting thread in synchronous
// mode) with the analyzer's mutex held; the members are touched only there. setDataSource and
// setColumnSettings are called by the session on the main thread: the data source pointer and the
// enabled flag are atomic, the settings go through the column store's lock. The finished columns
// reach the painter through the column store.
//
// The session also keeps here, on the main thread, its name, the analyzer it configures and the
// column cache: the bin layout, the frequency axis and the table that maps bins onto pixel rows,
// from which the session hands out its draw tables.

#include "Engine/analysis/FreqViewModelBase.h"
#include "Engine/analysis/FrequencyRowMap.h"
#include "Engine/analysis/RangeModel.h"
#include "Engine/analysis/SpectrogramColumnStore.h"
#include "Engine/settings/LinLogConverter.h"
#include "platform/vector/aligned_allocator.h"

#include <atomic>
#include <string>

class Analyzer;
class ColumnSlot;
struct AnalyzerColumnContext;
class FreqViewModelInput;
class FreqViewModelSpectrum;
class WaveViewModelDataSource;
class SegmentBoundaries;
struct SpectrogramColumnSettings;
struct SpectrumResult;

class FreqViewModelSpectrogram : public RangeModel, public FreqViewModelBase
{
public:
    /// The spectrogram's bin layout and frequency axis with the row table they give. Main thread.
    class ColumnCache
    {
    public:
        ColumnCache();

        /// The sources the columns are computed from (the second may be null; neither owned).
        void setAnalysisInput(WaveViewModelDataSource* source, WaveViewModelDataSource* second);
        WaveViewModelDataSource* getAnalysisInput() const { return analysisInput; }
        WaveViewModelDataSource* getSecondInput() const { return secondInput; }

        /// Spectra of `bins` values at `sampleRate` Hz; rebuilds the current table.
        void setBinLayout(int bins, double sampleRate);
        int getBinCount() const { return binCount; }
        double getSampleRate() const { return sampleRate; }

        /// Takes the axis (pixel count included) and rebuilds the current table for its extent.
        void setConverter(const LinLogConverter& axis);
        const LinLogConverter& getConverter() const { return converter; }

        /// The table the columns are drawn with: bins onto the converter's pixel rows.
        const FrequencyRowMap& getCurrentTable() const { return currentTable; }
        int getCurrentExtent() const { return currentExtent; }
        /// A table for `extent` rows from the cache's bin layout and axis copy.
        void buildTable(int extent, FrequencyRowMap& out) const;

    private:
        void rebuild();

        WaveViewModelDataSource* analysisInput = nullptr;
        WaveViewModelDataSource* secondInput = nullptr;
        int binCount = 0;
        double sampleRate = 0.0;
        LinLogConverter converter{1.0};
        FrequencyRowMap currentTable;
        int currentExtent = 0;
    };

    explicit FreqViewModelSpectrogram(const std::string& name = std::string());
    ~FreqViewModelSpectrogram() override;
    /// The most windows one column is computed from when its hop is longer than the window.
    static constexpr int maxSubWindows = 64;

    FreqViewModelSpectrogram(const FreqViewModelSpectrogram&) = delete;
    FreqViewModelSpectrogram& operator=(const FreqViewModelSpectrogram&) = delete;

    /// The session's audio (not owned; null for none, read as silence). The session marks the
    /// input dirty at level 1 afterwards.
    void setDataSource(WaveViewModelDataSource* source);
    WaveViewModelDataSource* getDataSource() const { return dataSource.load(); }
    /// enabled = whether columns are computed; the store takes the settings (expensive).
    void setColumnSettings(const SpectrogramColumnSettings& settings, bool enabled);

    /// One update step from a copy of the input; with clear, clearChanges at the end. The caller
    /// holds the analyzer's mutex.
    void update(const FreqViewModelInput& input, bool clear);
    /// Sizes the sample buffer for the current window, hop and width (zeros); ringSize = width,
    /// ringOffset = 0.
    void resizeSampleBuffer();

    void setName(const std::string& value) { name = value; }
    const std::string& getName() const { return name; }
    /// The analyzer the columns are computed with (not owned); set before the update thread runs.
    void setAnalyzer(Analyzer* value) { analyzer = value; }
    Analyzer* getAnalyzer() const { return analyzer; }
    ColumnCache& getColumnCache() { return columnCache; }
    const ColumnCache& getColumnCache() const { return columnCache; }

    /// The spectrum pane's model of the same window (not owned; null for none).
    void setSpectrumModel(FreqViewModelSpectrum* model) { spectrumModel = model; }
    /// The current analysis state: the spectrum the views show now (dB per bin, the pitch at its
    /// time, 0 for none); null without a spectrum model. Main thread, like the views' reads.
    const SpectrumResult* getCurrentAnalysisState() const;

    SpectrogramColumnStore& getColumnStore() { return columnStore; }
    const aligned_vector<float>& getSamples() const { return samples; }
    /// The buffer of the extra windows of a long hop (addSubWindows).
    const aligned_vector<float>& getSubWindowSamples() const { return subSamples; }

    /// The session's spectrogram analyzer (not owned; its mutex guards each step).
    Analyzer* analyzer = nullptr;
    /// Optional segment boundaries at which a column's window is cut (not owned; none by default).
    const SegmentBoundaries* boundaries = nullptr;
    /// Channels the data source's reads deliver when not mixed (sizes the buffer) [1].
    int channels = 1;
    int halfWindow = 0;
    /// Frame offset in the buffer where the frames of invalidRange1 start.
    int secondRangeOffset = 0;
    /// Generation of the store's write slot at the previous step.
    int seenGeneration = 0;

private:
    /// Frames the buffer must hold for `columns` columns split into at most two runs.
    std::int64_t requiredFrames(int columns) const;
    /// Grows the buffer when the analyzer or the sizes need more than it holds.
    void ensureCapacity();
    /// The analyzer's own window length when it is longer than ours (what it may read past a
    /// window), else 0.
    int analyzerOverrun() const;
    /// Frames one run of `count` columns occupies in the buffer.
    std::int64_t runFrames(int count) const;
    /// Reads `count` columns from run.start into the buffer at frame `offset`; returns the frames
    /// stored.
    int readRun(const FrameRange& run, int count, int offset);
    /// Places `count` columns from run.start into the slot and analyses them from the buffer at
    /// frame `offset`.
    void analyzeRun(ColumnSlot& slot, const FrameRange& run, int count, bool forward, int offset);
    /// Windows analysed for one column: 1 while the windows of neighbouring columns touch or
    /// overlap; with a hop longer than the window, as many as cover the hop (at most
    /// maxSubWindows), so that no stretch of the sound between two columns goes unseen.
    int subWindowCount() const;
    /// The column's windows after its first, spread evenly over its hop: each read and analysed
    /// on its own, the column keeping the largest level of each value (its loudest moment).
    void addSubWindows(ColumnSlot& slot, AnalyzerColumnContext& context, float* destination, int windows);
    /// L <= 1: every visible column anew.
    void computeVisible(ColumnSlot& slot, bool full);
    /// L >= 2: the invalid runs only.
    void computeInvalidRuns(ColumnSlot& slot, bool forward);

    std::atomic<WaveViewModelDataSource*> dataSource{nullptr};
    /// One window of frames and one column of values for addSubWindows.
    aligned_vector<float> subSamples;
    aligned_vector<float> subValues;
    std::atomic<bool> enabled{true};
    aligned_vector<float> samples;
    SpectrogramColumnStore columnStore;
    std::string name;
    ColumnCache columnCache;
    FreqViewModelSpectrum* spectrumModel = nullptr;
};
