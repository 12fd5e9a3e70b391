#pragma once
// FreqViewModelSpectrum: the spectrum shown in a session's spectrum pane. The spectrum update
// thread asks it for the spectrum of the window that ends at a frame, or for the average over the
// last stretch of signal (compute); the session asks it for the long-term average over the
// selection (averageRangeInto). Each computation writes into one of three SpectrumResult buffers;
// publish hands the finished buffer over and the views take the newest one (acquireResult), so the
// worker never writes into a buffer the painter reads and no spectrum is ever copied.
//
// Results: the spectrum of the session's audio (dB per bin), optionally that of a second source
// for comparison, a Gaussian-smoothed copy, level statistics, the pitch and the peak amplitude;
// the painter maps them onto the rows of the frequency axis on demand (mapToRows).
//
// Threads and locks:
//   - compute, averageRangeInto, setDataSource, clearStates and publish hold the analyzer's mutex
//     (the secondary state uses the same analyzer); publish takes the model's own mutex inside it.
//     Never call them while holding either mutex.
//   - The three buffer indices and newResult change only under the model's mutex: the worker owns
//     the write buffer, at most one finished buffer waits (ready), the views own the read buffer.
//   - acquireResult runs on the main thread; currentResult and mapToRows read the read buffer
//     without locking, on the thread that acquired it (or the painter while the main thread waits).
//   - setup, setColumnSettings and setAxis are configuration on the main thread while the update
//     thread is idle (the session stops it first).

#include "Engine/analysis/FrequencyRowMap.h"
#include "Engine/analysis/GaussFilterConv.h"
#include "Engine/analysis/HoverCurveSource.h"
#include "Engine/analysis/SpectrogramColumnSettings.h"
#include "Engine/analysis/SpectrumAnalysisState.h"
#include "Engine/analysis/SpectrumResult.h"

#include <QMutex>

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

class FrequencyAnalyzer;
class LinLogConverter;
class PitchDataSource;
class WaveViewModelDataSource;

class FreqViewModelSpectrum : public HoverCurveSource
{
public:
    FreqViewModelSpectrum();
    ~FreqViewModelSpectrum();
    FreqViewModelSpectrum(const FreqViewModelSpectrum&) = delete;
    FreqViewModelSpectrum& operator=(const FreqViewModelSpectrum&) = delete;

    /// Sets the model up for an analyzer (not owned): the window is the analyzer's; averages use
    /// columns of min(window / 2, round(sampleRate / slicesPerSecond)) frames (when
    /// slicesPerSecond > 0) over averagingSeconds; smoothing with a Gaussian of smoothingRadiusHz.
    void setup(WaveViewModelDataSource* source, FrequencyAnalyzer* analyzer, PitchDataSource* pitchSource,
               bool normalize, double slicesPerSecond, double averagingSeconds, double smoothingRadiusHz,
               bool smoothingEnabled);
    /// The session's audio and an optional second source for comparison (null: none).
    void setDataSource(WaveViewModelDataSource* source, WaveViewModelDataSource* secondSource);
    /// Copies the pane's settings and rebuilds the row map.
    void setColumnSettings(const SpectrogramColumnSettings& settings);
    /// A new frequency axis (only while the pane has rows).
    void setAxis(const LinLogConverter& axis);

    /// The spectrum at `frame` (the window ending there) or, averaged, over the averaging length
    /// ending there, into the write buffer.
    void compute(int frame, int totalFrames, bool averaged);
    /// The long-term average over the frames (incrementally from the last range) into the write
    /// buffer.
    void averageRangeInto(const FrameRange& frames, int totalFrames);
    /// Hands the write buffer over as the newest result.
    void publish();
    /// The newest result, taken over from the worker when one waits (main thread).
    SpectrumResult& acquireResult();
    /// The read buffer, without locking.
    SpectrumResult& currentResult() { return results[static_cast<size_t>(readIndex)]; }
    /// Pools the result's values onto the map's rows (only when they changed).
    void mapToRows(SpectrumResult& result, const FrequencyRowMap& map);
    /// The same for the second source; false when the result has none.
    bool mapSecondaryToRows(SpectrumResult& result, const FrequencyRowMap& map);
    /// Clears both states (no result, no average).
    void clearStates();

    SpectrumAnalysisState& getPrimaryState() { return primaryState; }
    SpectrumAnalysisState* getSecondaryState() { return secondaryState.get(); }
    const FrequencyRowMap& getRowMap() const { return rowMap; }
    const SpectrogramColumnSettings& getSettings() const { return settings; }
    int getAveragingLength() const { return averagingLength; }
    const GaussFilterConv<float>& getSmoother() const { return smoother; }
    // ---- the hover readout's curves (main thread, on the read buffer) ----
    /// A result with values is there and the analyzer is known.
    bool hasData() const override;
    /// The local maxima of the spectrum (kind 2, and kind 1: the column at the hovered frame,
    /// which this model computes) or of the second source's (kind 4), positions on the axis.
    void findPeaks(int kind, int frame, std::vector<Peak>& out) const override;
    /// The spectral peak finder on the same curves, over this model's row map and axis.
    bool peakAt(int kind, int frame, double frequency, bool snap, Peak& out) const override;

    /// Buffer roles (for inspection): write, ready, read.
    int getWriteIndex() const { return writeIndex; }

private:
    SpectrumResult& writeBuffer() { return results[static_cast<size_t>(writeIndex)]; }
    /// Statistics and smoothing of the write buffer after a computation.
    void finishWriteBuffer();
    /// The lock of the primary analyzer (empty without one).
    std::unique_lock<QBasicMutex> lockAnalyzer() const;
    void makeSecondary(WaveViewModelDataSource* secondSource);

    int averagingLength = 0;
    SpectrumAnalysisState primaryState;
    std::unique_ptr<SpectrumAnalysisState> secondaryState;
    FrequencyRowMap rowMap;
    GaussFilterConv<float> smoother;
    bool smoothingEnabled = false;
    QMutex mutex;
    SpectrumResult results[3];
    bool newResult = false;
    int writeIndex = 0;
    int readyIndex = 1;
    int readIndex = 2;
    SpectrogramColumnSettings settings;
};
