#pragma once
// Options::WindowSizeCalculator: turns an analysis update rate into a window size (in samples).
//
// Three values:
//   mode    0: the size follows the update rate, given in updates per second (Hz);
//           1: the same rate, shown and entered as a window length in milliseconds (1000 / rate);
//           2: the window is as long as the transform (the cap), whatever the rate;
//           any other mode (4 after reset(), before an analyzer is configured) computes sizes
//           like mode 0 and ignores convertValue.
//   value   update rate in updates per second (Hz), default 11.984; the setters keep it in
//           0.01..1000 (a value read from a settings file is stored as it stands).
//   factor  fundamental-period factor, default 3.0; stored, compared and persisted with the value.
//
// Options::AnalyzerData derives from this class as its normal (spectrogram) calculator and holds a
// second one for the high-definition (spectrum) analysis; it overrides setMode/setModeIfValid so
// that a mode set through this base reaches both calculators.
//
// Threads: a plain value; the analysis threads work on their own copies.

namespace Options {

class AnalyzerData;

class WindowSizeCalculator
{
public:
    static constexpr double defaultValue = 11.984;
    static constexpr double defaultFactor = 3.0;
    static constexpr double minValue = 0.01;
    static constexpr double maxValue = 1000.0;

    WindowSizeCalculator() = default;
    WindowSizeCalculator(const WindowSizeCalculator&) = default;
    WindowSizeCalculator& operator=(const WindowSizeCalculator&) = default;
    virtual ~WindowSizeCalculator();

    /// Sets the mode (no check).
    virtual void setMode(int m);
    /// Sets the mode when m is 0, 1 or 2; other values are ignored.
    virtual void setModeIfValid(unsigned int m);

    /// value 11.984, factor 3.0 and mode 4 (not configured yet).
    void reset();

    /// value = x kept in 0.01..1000.
    void setValue(double x);
    /// For a window length x in milliseconds: setValue(1000 / x) when x > 0, otherwise nothing.
    void setValueFromMilliseconds(double x);
    /// Takes a value as shown and entered: mode 0 setValue(x), mode 1 setValueFromMilliseconds(x),
    /// other modes nothing.
    void convertValue(double x);
    /// The value as shown: milliseconds (1000 / value) in mode 1, updates per second otherwise.
    double getDisplayValue() const;

    int getMode() const { return mode; }
    double getValue() const { return value; }
    double getFactor() const { return factor; }

    /// The window size in samples at `sampleRate` (Hz), at most `cap`: in mode 2 the cap; otherwise
    /// the even number of samples closest to one update period, 2 * round(sampleRate / value / 2)
    /// (half away from zero), or the cap when that is not smaller. A value outside 0.01..1000 (as a
    /// settings file may hold) counts as the nearest end of that range.
    int getNumPoints(double sampleRate, int cap) const;

    /// Same mode, and value and factor each within 1e-11.
    bool equals(const WindowSizeCalculator& other) const;
    /// Takes mode, value and factor of the analysis settings' normal calculator.
    void assignFrom(const AnalyzerData& data);

    int mode = 0;
    double value = defaultValue;
    double factor = defaultFactor;
};

} // namespace Options
