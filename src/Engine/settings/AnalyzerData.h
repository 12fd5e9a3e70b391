#pragma once
// Options::AnalyzerData: the parameters of the spectral and pitch analysis, as a named schema (an
// analysis preset). The live record sits in the options root (element "AnalyzerData"); the named
// presets sit in the analysis-preset table (element "AnalyzerDataTable", entries "AnalyzerData").
//
// The record is its own normal (spectrogram) window-size calculator (base WindowSizeCalculator:
// "windowSizeType", "updatesPerSecond", "fundamentalPeriodFactor") and holds a second one for the
// high-definition (spectrum) analysis (hdCalculator: the same attributes with "HD" appended).
// Setting a mode through either base (setMode, setModeIfValid, setWindowSizeType...) sets it on
// both calculators.
//
// Transform sizes: both point counts are always a power of two in 256..8192 (getMaxNumPoints);
// the setters and the reader enforce it, so the analysis can size its buffers from them. Sizes
// between two powers of two go up to the next one (the size a transform of them would use).
//
// Reading (readXML): outside merge mode every analysis field first takes its default (the schema
// part is not touched); absent attributes then keep the value, except the point counts (an absent
// "numPointsPerTransform" gives 1024, an absent "numPointsPerHDTransform" 8192) and the
// enumerations "windowSizeType", "windowSizeTypeHD" (0) and "windowFunction2" (6), which take
// their fallback outside merge mode and on an empty or out-of-range value. A "true"
// "useMaximumFreqResolution" (older files) makes the normal mode 2. useHighPassFilterBeforePitch
// is written but never read (it becomes false). Doubles are taken as they stand (no clamp).
// Writing: the schema part, then every field in a fixed order (see writeXML in the .cpp).
//
// A preset whose isVisible is false is not taken into its table.
// Threads: the live record belongs to the options root and changes on the main thread; the
// analysis threads receive copies.

#include "Engine/settings/SchemaBase.h"
#include "Engine/settings/WindowSizeCalculator.h"

#include <string>

namespace Options {

class AnalyzerData : public SchemaBase, public WindowSizeCalculator
{
public:
    static constexpr const char* tableElementName = "AnalyzerDataTable";
    static constexpr const char* entryElementName = "AnalyzerData";

    /// Transform sizes offered: 2^8..2^13 points.
    static constexpr int minNumPoints = 256;
    static constexpr int maxNumPoints = 8192;
    static constexpr int minTransformSizeExponent = 8;
    static constexpr int maxTransformSizeExponent = 13;
    /// Window functions are numbered 0..11; 8 is the pitch analysis' window.
    static constexpr int windowFunctionCount = 12;
    static constexpr int defaultWindowFunction = 6;
    static constexpr int pitchWindowFunction = 8;

    /// Every field at its default (see setAnalysisDefaults); schema part empty and visible.
    AnalyzerData() = default;
    AnalyzerData(const AnalyzerData&) = default;
    AnalyzerData& operator=(const AnalyzerData&) = default;
    ~AnalyzerData() override;

    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    std::string getElementName() const override;

    /// A table takes the preset only while it is visible.
    bool isAdmittedToSchemaTable() const { return isVisible; }

    /// Mode of both calculators (no check). setMode (through the calculator base) leads here.
    virtual void setWindowSizeType(int m);
    /// setWindowSizeType(m) when m is 0, 1 or 2. setModeIfValid leads here.
    virtual void setWindowSizeTypeIfValid(unsigned int m);
    void setMode(int m) override;
    void setModeIfValid(unsigned int m) override;

    /// Every analysis field takes its constructor default; the schema part is not touched.
    void setAnalysisDefaults();

    // ---- transform sizes (points, powers of two in 256..8192) ----
    int getNumPointsPerTransform() const { return numPointsPerTransform; }
    int getNumPointsPerHDTransform() const { return numPointsPerHDTransform; }
    /// Stores n made a valid size; raises the HD size to it when that is smaller.
    void setNumPointsPerTransform(int n);
    /// Stores n made a valid size as the HD size.
    void setNumPointsPerHDTransform(int n);
    void setLinkWindowSizes(bool b) { linkWindowSizes = b; }
    static int getMaxNumPoints() { return maxNumPoints; }
    static void getTransformSizeExponentRange(int& lowest, int& highest);
    /// n as a transform size: 256 below 257, 8192 from 8192 on, otherwise the next power of two.
    static int validTransformSize(int n);

    /// The analysis window in samples at `sampleRate` (Hz): for the normal analysis, or with the
    /// sizes linked, the normal calculator capped at the smaller point count; otherwise the HD
    /// calculator capped at the HD point count.
    int getNumPointsPerTransform(int sampleRate, bool hd) const;
    /// points = that window, ms = its length in milliseconds; answers 1000 / ms (Hz).
    double getWindowInfo(int sampleRate, double& ms, int& points, bool hd) const;
    /// Bin spacing in Hz (sampleRate / points), with the point count the analysis uses (the HD
    /// count when hd is set and the sizes are not linked).
    double getFrequencyResolution(int sampleRate, bool hd, int* points = nullptr) const;

    // ---- display ranges (dB) ----
    void setColorMapTop(double x);            ///< kept in -50..0
    void setColorMapRange(double x);          ///< kept in 5..200
    void setNormalizedSpectrumRange(double x); ///< kept in 5..200
    void setResonanceIntensityTop(double x) { resonanceIntensityTop = x; }
    void setResonanceIntensityRange(double x) { resonanceIntensityRange = x; }

    // ---- pitch ----
    /// Kept in 5..1000.
    void setPitchUpdatesPerSecond(double x);
    /// pitchUpdatesPerSecond = sampleRate / blockSize kept in 5..1000, when both are above 0.
    void setPitchUpdatesFromBlockSize(int blockSize, int sampleRate);
    /// 2^ceil(log2(sampleRate / pitchUpdatesPerSecond)) samples, and that exponent. The rate
    /// counts as kept in 5..1000, whatever a settings file held.
    int getPitchBlockSize(int sampleRate, int* exponent = nullptr) const;
    /// Exponents: lowest ceil(log2(trunc(sampleRate / 200))), highest floor(log2(trunc(sampleRate
    /// / 5))); 8..13 when they lie less than 3 apart (or the rate is too low for them).
    static void getPitchBlockSizeExponentRange(int sampleRate, int& lowest, int& highest);
    /// Prepares a copy for the pitch analyzers: window mode 0, window function 8, 8192 points
    /// (both sizes), and a window twice the pitch block at `sampleRate`.
    void configureForPitch(int sampleRate);
    static int getPitchWindowFunction() { return pitchWindowFunction; }
    /// The nine pitch settings are exactly equal.
    bool pitchSettingsEqual(const AnalyzerData& other) const;

    // ---- smoothing ----
    /// The percent radius with a dynamic smoothing radius, the Hz radius otherwise.
    double getSmoothedCurveRadius() const;
    void setSmoothedCurveRadius(double x);

    /// Constant answers callers rely on: frequency labels without decimals; an output option that
    /// stays off.
    static int getFreqDisplayDigitsFixed() { return 0; }
    static bool getDisabledFlag() { return false; }

    /// Exact equality of the point counts, the normal calculator's rate, factor and mode, the
    /// display ranges, the window function, the pitch settings, freqDisplayDigits, the LTAS
    /// values, calculatePeaks and useHighPassFilterBeforePitch. (The HD calculator, the link and
    /// the peak, resonance and smoothing settings do not take part.)
    bool operator==(const AnalyzerData& other) const;

    /// The high-definition (spectrum) window-size calculator.
    WindowSizeCalculator hdCalculator;

    bool linkWindowSizes = true;
    double colorMapTop = -20.0;            ///< dB
    double colorMapRange = 60.0;           ///< dB
    double normalizedSpectrumRange = 30.0; ///< dB
    int windowFunction = defaultWindowFunction; ///< 0..11
    double pitchUpdatesPerSecond = 50.0;
    double pitchThreshold = 0.85;
    double avgPitchDuration = 0.2; ///< s
    int freqDisplayDigits = 0;
    double ltasDuration = 0.2; ///< s
    double ltasTimeResolution = 10.0;
    bool calculatePeaks = false;
    double lowestFrequency = 65.0;    ///< Hz
    double highestFrequency = 1400.0; ///< Hz
    double minimumClarity = 0.5;
    double minimumIntensity = -50.0; ///< dB
    bool useHighPassFilterBeforePitch = false;
    bool preferHarmonicFundamental = true;
    double vibratoTimeResolution = 100.0;
    double resonanceIntensityTop = -20.0;   ///< dB
    double resonanceIntensityRange = 150.0; ///< dB
    int numSpectrogramPeaks = 2;
    double minPeakIntensity = -60.0;  ///< dB
    double minPeakFrequency = 50.0;   ///< Hz
    double maxPeakFrequency = 5000.0; ///< Hz
    bool useSmoothedCurvesForPeaks = false;
    bool dynamicSmoothingRadius = false;
    double smoothedCurveRadiusPercent = 100.0;
    double smoothedCurveRadiusHz = 100.0; ///< Hz

private:
    int pitchBlockExponent(int sampleRate) const;

    // Private so that nothing stores a size the analysis cannot allocate for.
    int numPointsPerTransform = maxNumPoints;
    int numPointsPerHDTransform = maxNumPoints;
};

} // namespace Options
