#pragma once
// HarmonicLevelProbe: the pitch filter's view of an analyzer's power spectrum. Every analyzer's
// IntelIPP_s embeds one; its address never changes, so a filter may keep a pointer to it across
// re-initialisations of the analyzer.
//
// Fields:
//   binsPerHz  points / sampleRate of the analyzer
//   binCount   points / 2, the bins that hold power
//   spectrum   the analyzer's spectrum buffer: the power of bins 0 .. binCount-1 after
//              computePowerSpectrumInternal or computeLevelSpectrum; after analyzeSegment only
//              the bins its row map reads hold power (all of them with a peak extractor)
//   dBOffset   the analyzer's dB reference, as float
//   floor      -60 dB, the lowest level a harmonic counts with
//
// harmonicScore(count, f0) rates a candidate fundamental f0 (Hz) by the levels of its first `count`
// harmonics in that spectrum: the sum over i = 0 .. count-1 of (1 - i/12) * g(i), where
// g(i) = max(10 log10(power of bin round((i+1) f0 binsPerHz)) + dBOffset, floor) + 120 dB for a bin
// inside the spectrum and 0 for a bin past it (or before it: a negative or NaN f0 scores nothing
// rather than reading before the spectrum). The logarithm is taken in single precision. A bin with
// no local maximum of the spectrum within peakReach bins either way lies on the flank of some other
// peak: its power is leakage of the analysis window, and it counts with the floor.
//
// Threads: belongs to its analyzer; read by the pitch filter on the analyzer's thread.

class HarmonicLevelProbe
{
public:
    static constexpr double defaultFloor = -60.0;
    /// Bins either way in which a harmonic's bin must find a local maximum to count with its level.
    static constexpr int peakReach = 2;

    /// Every number 0, no spectrum, the floor -60 dB.
    void reset()
    {
        binsPerHz = 0.0;
        binCount = 0;
        spectrum = nullptr;
        dBOffset = 0.0f;
        floor = defaultFloor;
    }

    /// Points the probe at an analyzer's spectrum.
    void set(double newBinsPerHz, int newBinCount, const float* newSpectrum)
    {
        binsPerHz = newBinsPerHz;
        binCount = newBinCount;
        spectrum = newSpectrum;
    }

    /// The weighted harmonic levels of f0 (see the class comment); 0 for count <= 0.
    double harmonicScore(int count, double f0) const;
    /// Whether a local maximum of the spectrum lies within peakReach bins of `bin` (0 <= bin <
    /// binCount, spectrum set).
    bool peakNear(int bin) const;

    double binsPerHz = 0.0;
    int binCount = 0;
    const float* spectrum = nullptr;
    float dBOffset = 0.0f;
    double floor = defaultFloor;
};
