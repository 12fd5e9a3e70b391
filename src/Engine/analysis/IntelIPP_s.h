#pragma once
// IntelIPP_s: the transform and decibel part of a FrequencyAnalyzer (one embedded in each): the
// real single-precision FFT, the spectrum buffer it writes into, the dB reference and the level
// range, and the harmonic probe that lets a pitch filter read the spectrum.
//
// spectrum holds points + 4 floats: after a transform either the CCS bins or, in place, the power
// of bins 0 .. points/2 - 1.
// The dB reference makes a full-scale sine centred on a bin read about 0 dB; levelScale and
// levelOffset (both 0 until the analyzer's setLevelRange) map power to the display level.
//
// Threads: belongs to its analyzer and is guarded by the analyzer's mutex.

#include "Engine/analysis/FFT_s.h"
#include "Engine/analysis/HarmonicLevelProbe.h"
#include "Engine/analysis/IntensityConverter.h"
#include "platform/vector/aligned_allocator.h"

#include <memory>

class IntelIPP_s : public IntensityConverter
{
public:
    /// 10 / ln 10, and its nearest float used by the single-precision paths.
    static constexpr double dBPerNeper = 4.342944819032518;
    static constexpr float dBPerNeperFloat = 4.3429446f;

    IntelIPP_s();
    ~IntelIPP_s();
    IntelIPP_s(const IntelIPP_s&) = delete;
    IntelIPP_s& operator=(const IntelIPP_s&) = delete;

    /// A new transform of `transformPoints` values (a power of two) at sampleRate (Hz): the old
    /// transform goes, the spectrum is resized to points + 4 zeros, the dB reference becomes 0
    /// and the probe is reset and pointed at the spectrum. levelScale and levelOffset stay.
    void setup(int transformPoints, double sampleRate);

    double toPower(double dB) const override;
    double toDecibels(double power) const override;
    double toLevel(double power) const override;

    int points = 0;
    std::unique_ptr<FFT_s> fft;
    aligned_vector<float> spectrum;
    double dBReference = 0.0;
    double levelScale = 0.0;
    double levelOffset = 0.0;
    HarmonicLevelProbe harmonicProbe;
};
