#pragma once
// tartini::Tartini3: the pitch detector of the system. One block of W samples in, the
// fundamental frequency (Hz, or 0), the block's peak level (dB) and a clarity (-1 .. 1) out.
//
// Method: the normalised square difference function (NSDF) of the block,
//   n(tau) = 2 r(tau) / m(tau),  m(tau) = sum over k < W - tau of (x[k]^2 + x[k + tau]^2),
// from an FFT autocorrelation r (the denominators updated in one pass). The analyzer may hand over
// the block's power spectrum, computed in one transform with its own (processWithPower). The key maxima of n below
// the largest lag are found either between zero crossings (then the first maximum reaching an
// adaptive threshold wins) or, when the analyzer's spectrum is at hand and preferHarmonicFundamental
// is set, between minima (then the candidates are rated by the levels of their harmonics in that
// spectrum, weighted by their NSDF peak). The lag is refined by a parabola; frequency, level and
// clarity limits decide whether the result is a pitch.
//
// Sizes and units: W is a power of two, min(4096, the pitch block of the settings) after
// configure (1024 at 44.1 kHz and 50 updates per second). Lags are in samples; maxLag =
// min(W - 1, round(sampleRate / lowestFrequency)) and minLag = min(W - 1, floor(sampleRate /
// highestFrequency)) (0 without an upper limit): at 44.1 kHz with 65 .. 1400 Hz, 678 and 31.
//
// Threads: one thread at a time (see PitchFilterBase). process allocates only when the lists of
// maxima or candidates grow past their largest size so far.

#include "Engine/analysis/AutoCorrelation.h"
#include "Engine/analysis/PitchFilterBase.h"
#include "platform/vector/aligned_allocator.h"

#include <memory>
#include <utility>
#include <vector>

namespace tartini {

class Tartini3 : public PitchFilterBase
{
public:
    /// One NSDF maximum considered by the harmonic choice.
    struct Candidate
    {
        int lag = 0;
        float frequency = 0.0f;     ///< sampleRate / refined lag, Hz
        float peak = 0.0f;          ///< refined NSDF peak
        float score = 0.0f;         ///< harmonic score (possibly raised by its neighbour lags)
        float weightedScore = 0.0f; ///< (1 + 0.07 peak) score
    };

    static constexpr double defaultMinimumClarity = 0.34;
    static constexpr double defaultLevelFloor = -150.0;
    /// Floor of the level and the first minimum level after sizing, dB.
    static constexpr double sizedLevelFloor = -135.0;
    /// Largest block: half the largest transform of the analysis.
    static constexpr int maxWindowSize = 4096;
    /// Harmonics rated per candidate, and the most maxima rated.
    static constexpr int scoredHarmonics = 12;
    static constexpr int maxScoredMaxima = 100;

    Tartini3();
    ~Tartini3() override;

    void configure(int sampleRate, const Options::AnalyzerData& settings) override;
    void setLowestFrequency(double frequency) override;
    void setThreshold(double clarity) override;
    void setParameter(HarmonicLevelProbe* probe) override;
    int getWindowSize() const override { return windowSize; }
    bool process(const float* block, PitchResult* result, float previousPitch) override;
    /// 2W: the autocorrelation's transform length.
    int getBlockSpectrumSize() const override { return 2 * windowSize; }
    bool processWithPower(const float* block, const float* blockPower, PitchResult* result, float previousPitch) override;
    void reset() override;

    /// Sizes the filter: W = the next power of two of min(maxSize, blockSize) (blockSize alone
    /// when maxSize is 0); lowest frequency 1.5 sampleRate / W; the threshold k; level floor and
    /// minimum level -135 dB; new buffers and autocorrelation.
    void setWindow(int blockSize, int maxSize, double sampleRate, double threshold);

    // ---- state, for inspection ----
    int getMaxLag() const { return maxLag; }
    int getMinLag() const { return minLag; }
    double getLowestFrequency() const { return lowestFrequency; }
    double getHighestFrequency() const { return highestFrequency; }
    double getThreshold() const { return threshold; }
    double getMinimumClarity() const { return minimumClarity; }
    double getMinimumLevel() const { return minimumLevel; }
    double getLevelFloor() const { return levelFloor; }
    bool getPreferHarmonicFundamental() const { return preferHarmonicFundamental; }
    double getSampleRate() const { return sampleRate; }
    /// The NSDF of the last block (W values) and its key maxima (lag, value), in lag order.
    const float* getNsdf() const { return nsdf.data(); }
    const std::vector<std::pair<int, float>>& getKeyMaxima() const { return keyMaxima; }
    const std::vector<Candidate>& getCandidates() const { return candidates; }

private:
    /// process with the block's power spectrum (null: the autocorrelation transforms the block).
    bool processBlock(const float* block, const float* blockPower, PitchResult* result);
    /// The NSDF of the input block (its autocorrelation from blockPower when given); returns the
    /// peak |sample|.
    float computeNsdf(const float* blockPower);
    /// The chosen lag index (0 for none).
    int chooseMaximum();
    /// Key maxima between zero crossings; returns the lag of the highest (0 for none).
    int findKeyMaxima();
    /// Key maxima between minima (above 0.1); returns the lag of the highest (0 for none).
    int findKeyMaximaBetweenMinima();
    /// The harmonic choice over the first `count` key maxima; 0 for no pitch.
    int chooseByHarmonics(int count);
    /// Raises the candidate's score to the best score of the lags tau-2 .. tau+2.
    void rescoreNeighbours(Candidate& candidate);
    /// The harmonic score of the frequency sampleRate / lag.
    double scoreOfLag(double lag) const;
    /// Lag (refined) and peak of the parabola through n(i-1), n(i), n(i+1).
    void refine(int i, double& lag, double& peak) const;
    void appendMaximum(int lag, int& best);

    int windowSize = 0;
    std::vector<std::pair<int, float>> keyMaxima;
    std::vector<Candidate> candidates;
    std::unique_ptr<AutoCorrelation> autocorrelation;
    aligned_vector<float> inputBlock;
    aligned_vector<float> nsdf;
    aligned_vector<double> denominators; // m(tau), W values
    double sampleRate = 0.0;
    double minimumLevel = 0.0;
    double lowestFrequency = 0.0;
    double highestFrequency = 0.0;
    int maxLag = 0;
    int minLag = 0;
    double threshold = 0.0;
    double minimumClarity = defaultMinimumClarity;
    bool preferHarmonicFundamental = true;
    HarmonicLevelProbe* probe = nullptr;
    double levelFloor = defaultLevelFloor;
};

} // namespace tartini
