#pragma once
// FrequencyAnalyzer: one frame of mono float samples -> window -> zero padding to the transform
// size -> real FFT -> power per bin -> decibels, normalised display levels, or the rows of one
// spectrogram column. The workhorse behind the spectrum view, the spectrogram, the long-term
// average spectrum and the pitch analysis.
//
// Sizes: `points` is the transform size, a power of two. init() takes the largest power of two
// not above the size it is given (at most maxPoints), so that no buffer sized for the requested
// size, the analyzer's or the caller's, is ever overrun; a size below 2 leaves the analyzer
// without a transform (every output then writes nothing). frameCount = min(points, frames) input
// samples are windowed; the rest of the transform is zero. Outputs hold halfPoints = points / 2
// values: bins 0 .. points/2 - 1 (the Nyquist bin is never part of any output).
//
// Levels: dB = 10 log10(max(power, FLT_MIN)) + dBReference; the reference makes a full-scale sine
// centred on a bin read about 0 dB, whatever the window and sizes (fitted per window from the
// window length and the transform size, or measured on a 440 Hz tone for unknown windows).
// The display level (setLevelRange) is (dB - (top - range)) / range: 0 at the bottom of the range,
// 1 at its top, not clipped. The single-precision paths multiply by the float 4.3429446.
//
// Threads: the analyzer never locks itself. Callers that may run it on another thread hold
// getMutex() around each call; configuration (init, configure, copyConfiguration, setLevelRange)
// is done by the owning session without the lock. init takes the window cache's lock briefly; the
// 440 Hz calibration uses per-thread scratch. Analysing a frame allocates nothing.

#include "Engine/analysis/Analyzer.h"
#include "Engine/analysis/FFTPointsBase.h"
#include "Engine/analysis/IntelIPP_s.h"
#include "Engine/settings/WindowSizeCalculator.h"
#include "platform/vector/aligned_allocator.h"

namespace Options {
class AnalyzerData;
}

class FrequencyAnalyzer : public Analyzer, public FFTPointsBase
{
public:
    /// Largest transform size init() accepts (far above the settings' 8192).
    static constexpr int maxPoints = 1 << 24;

    /// Empty: every number 0, no buffers, no transform; unusable until init.
    FrequencyAnalyzer();
    ~FrequencyAnalyzer() override;

    // ---- Analyzer ----
    /// One spectrogram column: analyzeSegment.
    int analyze(const float* input, float* output, AnalyzerColumnContext& context) override;
    /// top and range in dB (the session passes colorMapTop and colorMapRange); a range of 0 maps
    /// every power to 0.5. Computed in double.
    void setLevelRange(double top, double range) override;

    // ---- set-up ----
    /// Sample rate in Hz; frames = the window length in samples; windowType as in WindowFunction.h;
    /// dBReference 0 = work it out. Rebuilds window, buffers, transform and reference; keeps the
    /// level range. Logs at level 4.
    virtual void init(int points, int frames, int windowType, double sampleRate, double dBReference);
    /// From the analysis settings: index 0 the normal analysis, 1 the HD analysis.
    void configure(const Options::AnalyzerData& settings, int index, double sampleRate);
    /// Takes other's configuration (init with its values, then its level range and window-size
    /// calculator) when any of sample rate, frame count, points, half points, window type, bin
    /// width, dB reference or window-size calculator differ; otherwise changes nothing.
    void copyConfiguration(const FrequencyAnalyzer& other);

    // ---- spectra (input: frameCount samples; outputs: halfPoints values) ----
    /// dB per bin.
    virtual void computeLevelSpectrum(const float* input, float* output);
    /// Power per bin, each at least FLT_MIN.
    virtual void computePowerSpectrum(const float* input, float* output);
    /// In place: double power -> dB.
    virtual void powerToDbDouble(double* values, int count);
    /// In place: power -> dB (normalised false) or -> display level (normalised true).
    virtual void powerToDb(float* values, int count, bool normalised);
    /// The probe through which a pitch filter reads this analyzer's spectrum; its address never
    /// changes.
    virtual HarmonicLevelProbe* getHarmonicProbe();
    /// The power spectrum, floored at FLT_MIN, left in the spectrum buffer (getSpectrum()).
    virtual void computePowerSpectrumInternal(const float* input);
    /// Zeroes the spectrum buffer (points values) and the whole transform input.
    virtual void clearBuffers();
    /// One spectrogram column of display levels, one per point of context.rowMap; samples before
    /// context.zeroBefore and from context.zeroFrom on (offsets, -1 none) are zeroed after
    /// windowing. Returns the number of values written. A row map that reads more bins than this
    /// analyzer computes (built for another size) gets the level of silence on every point.
    /// Afterwards the spectrum buffer holds the power of the bins the row map reads (of every bin
    /// when the context carries a peak extractor).
    virtual int analyzeSegment(const float* input, float* output, AnalyzerColumnContext& context);
    /// Forward transform of `points` input samples, no window: magnitudes of bins
    /// 0 .. points/2 - 1 (magnitude true, halfPoints values) or those bins as interleaved
    /// (re, im) floats (false, points values).
    virtual void transformUnwindowed(const float* input, float* output, bool magnitude);
    virtual int getFrameCount() const { return frameCount; }
    virtual double getSampleRate() const { return sampleRate; }
    virtual double getHalfBinWidth() const { return binWidth * 0.5; }

    // ---- state ----
    int getPoints() const { return points; }
    int getWindowType() const { return windowType; }
    double getDBReference() const { return ipp.dBReference; }
    double getLevelScale() const { return ipp.levelScale; }
    double getLevelOffset() const { return ipp.levelOffset; }
    const aligned_vector<float>& getWindow() const { return window; }
    /// The spectrum buffer (points + 4 values; the power of bins 0 .. halfPoints-1 after a
    /// spectrum computation).
    const float* getSpectrum() const { return ipp.spectrum.data(); }
    /// Converts power, dB and levels with this analyzer's reference and level range.
    const IntensityConverter& getIntensityConverter() const { return ipp; }
    const Options::WindowSizeCalculator& getWindowSizeCalculator() const { return windowSizeCalculator; }

    /// The fitted dB reference of a window for a window length (frames) and transform size; 0 for
    /// window numbers outside 0 .. 11 or sizes below 1.
    static double fittedReference(int windowType, int points, int frames);

protected:
    /// The spectrum buffer, for a subclass that fills it its own way (points + 4 values).
    float* spectrumBuffer() { return ipp.spectrum.data(); }

private:
    /// The transform size used for a requested size (see the class comment).
    static int transformSize(int requested);
    bool hasTransform() const;
    /// Window the input into fftInput (zeroing from zeroBefore/zeroFrom when given) and pad.
    void prepareInput(const float* input, int zeroBefore, int zeroFrom);
    /// Forward transform of fftInput, the power of bins 0 .. halfPoints-1 in place in spectrum.
    void transformToPower();
    /// The reference measured on a full-scale cosine at the bin centre nearest 440 Hz.
    double calibrateReference();

    double sampleRate = 0.0;
    int frameCount = 0;
    int points = 0;
    int windowType = 0;
    aligned_vector<float> window;
    aligned_vector<float> fftInput;
    IntelIPP_s ipp;
    Options::WindowSizeCalculator windowSizeCalculator;
};
