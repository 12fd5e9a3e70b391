#pragma once
// IntensityConverter: converts between spectral power, decibels and normalised display levels
// with an analyzer's constants (its dB reference and its level range). Implemented by the
// analyzer's IntelIPP_s; consumers that only convert (peak extraction, painters) hold this
// interface. Not an owning interface: it is never deleted through.

class IntensityConverter
{
public:
    /// The power of a level in dB: exp((dB - dBReference) / (10 / ln 10)).
    virtual double toPower(double dB) const = 0;
    /// 10 log10(max(power, FLT_MIN)) + dBReference.
    virtual double toDecibels(double power) const = 0;
    /// ln(max(power, FLT_MIN)) * levelScale + levelOffset: 0 at the bottom of the display range,
    /// 1 at its top (not clipped).
    virtual double toLevel(double power) const = 0;

protected:
    IntensityConverter() = default;
    IntensityConverter(const IntensityConverter&) = default;
    IntensityConverter& operator=(const IntensityConverter&) = default;
    ~IntensityConverter() = default;
};
