#pragma once
// FFTPointsBase: the frequency grid of a transform of `points` values at a sample rate.
// A plain record; analyzers derive from it.

class FFTPointsBase
{
public:
    double binWidth = 0.0;  ///< Hz per bin: sampleRate / points
    double binsPerHz = 0.0; ///< points / sampleRate
    int halfPoints = 0;     ///< points / 2: the bins that carry a spectrum (the Nyquist bin not counted)
};
