#pragma once
// SpectrumAnalysisState: the spectrum of one audio source for a spectrum pane: either the level
// spectrum of the single window that ends at a frame (computeAt), or the long-term average over
// a range of analysis columns (averageRange, through its ColumnAverage), together with the pitch
// at that time and the peak amplitude of the analysed samples.
//
// Geometry: `windowLength` frames per window; the averaging columns use `defaultHop` (half a window
// unless setAveragingHop says otherwise), uncentred or centred (ColumnGeometry). The results go to
// the `output` vector (a result buffer of the spectrum model): dB per bin, or for averages power
// when convertToDb is off. Frames before the start of the source are the source's business (it
// delivers silence).
//
// Ownership: source, analyzer, pitch source and pitch probe are not owned.
// Threads: used with the analyzer's mutex held (FreqViewModelSpectrum takes it); hasResult is
// atomic because the model's publishing reads it. sumColumns spreads a long range over helpers of
// the Qt global thread pool, each with its own copy of the analyzer, reading the data source at
// the same time (as the pitch workers do); the calling thread takes part and waits for them.

#include "Engine/analysis/ColumnAverage.h"
#include "Engine/analysis/ColumnGeometry.h"
#include "core/FrameRange.h"
#include "platform/vector/aligned_allocator.h"

#include <atomic>
#include <memory>
#include <vector>

class FrequencyAnalyzer;
class PitchDataSource;
class PitchProbe;
class SegmentBoundaries;
class WaveViewModelDataSource;
struct PitchResult;

class SpectrumAnalysisState
{
public:
    /// overrideSource: an optional column provider consulted first (nothing in this system uses
    /// one; a non-null value makes columnAt give no columns).
    explicit SpectrumAnalysisState(const void* overrideSource = nullptr);
    ~SpectrumAnalysisState();
    SpectrumAnalysisState(const SpectrumAnalysisState&) = delete;
    SpectrumAnalysisState& operator=(const SpectrumAnalysisState&) = delete;

    /// Stores the parts; defaultHop = max(1, window / 2); bins from the analyzer (its half size);
    /// the average emptied; no output yet.
    void setup(WaveViewModelDataSource* source, FrequencyAnalyzer* analyzer, PitchDataSource* pitchSource,
               int windowFrames, bool normalize, bool uncentred, bool convertToDb);
    /// A new averaging hop (frames): false when it is the current one; otherwise the result and
    /// the average are cleared.
    bool setAveragingHop(int hop);
    /// No result, no frames, the average emptied, value and peak 0.
    void clear();
    /// The destination of spectra (resized to the bins); also the average's output.
    void setOutput(aligned_vector<float>* output);
    /// The pitch probe that gives the pitch at a frame (preferred over the pitch source).
    void setPitchAnalyzer(PitchProbe* probe) { pitchAnalyzer = probe; }
    void setDataSource(WaveViewModelDataSource* source) { dataSource = source; }

    /// The dB spectrum of the window that ends at min(frame, total); the pitch at its centre into
    /// `value` (and into *out when given and the pitch probe is set).
    void computeAt(int frame, int total, PitchResult* out = nullptr);
    /// The average of the columns of the frames (incremental: moved from the last range).
    void averageRange(const FrameRange& frames, int total, bool incremental);
    /// averageRange over [frame - length, frame], incrementally.
    void averageEnding(int frame, int total, int length);
    /// The power spectrum of column i, written into the output (null without one); value: the
    /// pitch at the window's pitch block, peak: the largest |sample|.
    const float* columnAt(int column, double* valueOut, float* peakOut);
    /// The power spectra of the columns summed into sum (bins values, added to what it holds),
    /// each column's value and peak (as columnAt gives them) into values[i] and peaks[i] for
    /// column columns.start + i when those are not null. The same columns as columnAt in turn,
    /// summed in fixed blocks (one per helper) so that the result does not depend on which thread
    /// ran what. False, with nothing summed, where columnAt gives no column.
    bool sumColumns(const FrameRange& columns, double* sum, double* values, float* peaks);

    bool getHasResult() const { return hasResult.load(); }
    void setHasResult(bool on) { hasResult.store(on); }
    double getValue() const { return value; }
    float getPeak() const { return peak; }
    const FrameRange& getFrameRange() const { return frameRange; }
    int getWindowLength() const { return windowLength; }
    int getDefaultHop() const { return defaultHop; }
    int getBins() const { return bins; }
    bool isNormalizing() const { return normalize; }
    bool convertsToDb() const { return convertToDb; }
    bool isUncentred() const { return uncentred; }
    const ColumnGeometry& geometry() const { return uncentred ? geometryA : geometryB; }
    FrequencyAnalyzer* getAnalyzer() const { return analyzer; }
    WaveViewModelDataSource* getDataSource() const { return dataSource; }
    aligned_vector<float>* getOutput() const { return output; }
    const ColumnAverage& getAverage() const { return average; }
    ColumnAverage& getAverage() { return average; }

private:
    struct ColumnWorker;

    /// Reads the window from `start`; returns its largest |sample| (0 unless withPeak).
    float readWindow(int start, bool withPeak);
    /// readWindow into `buffer` (windowLength values); safe on several threads at once.
    float readWindowInto(float* buffer, int start, bool withPeak) const;
    /// Whether columnAt gives columns.
    bool givesColumns() const;
    /// Sums the columns of block `block` of `blocks` equal parts of `columns` with a worker.
    void sumBlock(ColumnWorker& worker, const FrameRange& columns, int block, int blocks, float* peaks);

    WaveViewModelDataSource* dataSource = nullptr;
    SegmentBoundaries* boundaries = nullptr;
    FrequencyAnalyzer* analyzer = nullptr;
    PitchDataSource* pitchSource = nullptr;
    PitchProbe* pitchAnalyzer = nullptr;
    double value = 0.0;
    float peak = 0.0f;
    const void* overrideSource = nullptr;
    std::atomic<bool> hasResult{false};
    int windowLength = 0;
    int defaultHop = 0;
    int bins = 0;
    bool normalize = false;
    bool convertToDb = false;
    bool uncentred = false;
    ColumnGeometry geometryA; ///< uncentred
    ColumnGeometry geometryB; ///< centred
    FrameRange frameRange;
    aligned_vector<float> samples;
    aligned_vector<float>* output = nullptr;
    ColumnAverage average;
    /// Analyzer copies and buffers of sumColumns' blocks, kept from call to call.
    std::vector<std::unique_ptr<ColumnWorker>> workers;
};
