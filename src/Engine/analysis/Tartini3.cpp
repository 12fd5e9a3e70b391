#include "Engine/analysis/Tartini3.h"

#include "Engine/analysis/PitchResult.h"
#include "Engine/settings/AnalyzerData.h"
#include "platform/vector/VectorOps.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Tartini3Impl {

// An int from a double that may be NaN, infinite or out of range: NaN gives `fallback`, the rest
// is clamped to the int range.
int toIntSafe(double value, int fallback)
{
    if (std::isnan(value))
        return fallback;
    return static_cast<int>(std::clamp(value, -2147483648.0, 2147483647.0));
}

} // namespace Tartini3Impl

namespace tartini {

Tartini3::Tartini3() = default;
Tartini3::~Tartini3() = default;

void Tartini3::setWindow(int blockSize, int maxSize, double rate, double newThreshold)
{
    const int n = std::max(maxSize > 0 ? std::min(maxSize, blockSize) : blockSize, 1);
    // The autocorrelation needs a transform of 2W; 2^26 samples is far beyond any pitch block.
    const int exponent = std::clamp(static_cast<int>(std::ceil(std::log2(static_cast<double>(n)))), 0, 26);
    windowSize = 1 << exponent;
    sampleRate = rate;
    setLowestFrequency(1.5 * sampleRate / windowSize);
    threshold = newThreshold;
    minimumLevel = sizedLevelFloor;
    levelFloor = sizedLevelFloor;
    inputBlock.assign(static_cast<size_t>(windowSize), 0.0f);
    nsdf.assign(static_cast<size_t>(windowSize), 0.0f);
    denominators.assign(static_cast<size_t>(windowSize), 0.0);
    autocorrelation = createAutoCorrelation(0);
    autocorrelation->init(exponent + 1);
}

void Tartini3::configure(int rate, const Options::AnalyzerData& settings)
{
    setWindow(settings.getPitchBlockSize(rate), maxWindowSize, rate, settings.pitchThreshold);
    setLowestFrequency(settings.lowestFrequency);
    highestFrequency = settings.highestFrequency;
    minLag = highestFrequency == 0.0
        ? 0
        : std::min(windowSize - 1, Tartini3Impl::toIntSafe(std::floor(sampleRate / highestFrequency), 0));
    minimumClarity = settings.minimumClarity;
    minimumLevel = settings.minimumIntensity;
    preferHarmonicFundamental = settings.preferHarmonicFundamental;
}

void Tartini3::setLowestFrequency(double frequency)
{
    lowestFrequency = frequency;
    if (frequency == 0.0) {
        maxLag = std::max(windowSize - 1, 0);
        return;
    }
    // round() is half away from zero; a negative or NaN lag searches nothing.
    const int lag = Tartini3Impl::toIntSafe(std::round(sampleRate / frequency), 0);
    maxLag = std::max(std::min(windowSize - 1, lag), 0);
}

void Tartini3::setThreshold(double clarity)
{
    minimumClarity = clarity;
}

void Tartini3::setParameter(HarmonicLevelProbe* newProbe)
{
    probe = newProbe;
}

void Tartini3::reset() {}

float Tartini3::computeNsdf(const float* blockPower)
{
    const int w = windowSize;
    const float* x = inputBlock.data();
    float* n = nsdf.data();
    double* m = denominators.data();
    float low = 0.0f;
    float high = 0.0f;
    vec::minMax(x, w, &low, &high);
    const float peak = std::max(std::fabs(low), std::fabs(high));

    const float r0 = blockPower ? autocorrelation->computeFromPower(blockPower, n) : autocorrelation->computeFloat(x, n);
    // m(tau) = sum over k < W - tau of x[k]^2 + x[k + tau]^2, taken down from 2 r(0) one lag at a
    // time; kept in double so that the long subtraction does not eat the small denominators of
    // the larger lags. The running sum is one chain; the divisions, apart, run in vector lanes.
    double sum = 2.0 * r0;
    m[0] = sum;
    for (int tau = 1; tau < w; ++tau) {
        const double a = x[tau - 1];
        const double b = x[w - tau];
        sum -= a * a + b * b;
        m[tau] = sum;
    }
    n[0] = 1.0f;
    int tau = 1;
#if defined(__SSE2__)
    // Two lags per step, the same double operations as the scalar form below (a denominator that
    // is not positive is replaced by 1 before the division and its lag set to 0 after).
    const __m128d zero = _mm_setzero_pd();
    const __m128d one = _mm_set1_pd(1.0);
    const __m128d two = _mm_set1_pd(2.0);
    for (; tau + 1 < w; tau += 2) {
        const __m128d d = _mm_loadu_pd(m + tau);
        const __m128d positive = _mm_cmpgt_pd(d, zero);
        const __m128d safe = _mm_or_pd(_mm_and_pd(positive, d), _mm_andnot_pd(positive, one));
        // Two floats through the 64-bit integer load and store, whose vector type may alias them.
        const __m128d r = _mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(n + tau))));
        const __m128d q = _mm_and_pd(positive, _mm_div_pd(_mm_mul_pd(two, r), safe));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(n + tau), _mm_castps_si128(_mm_cvtpd_ps(q)));
    }
#endif
    for (; tau < w; ++tau)
        n[tau] = m[tau] > 0.0 ? static_cast<float>(2.0 * n[tau] / m[tau]) : 0.0f;
    return peak;
}

bool Tartini3::process(const float* block, PitchResult* result, float previousPitch)
{
    (void)previousPitch; // this filter judges every block on its own
    return processBlock(block, nullptr, result);
}

bool Tartini3::processWithPower(const float* block, const float* blockPower, PitchResult* result, float previousPitch)
{
    (void)previousPitch;
    return processBlock(block, blockPower, result);
}

bool Tartini3::processBlock(const float* block, const float* blockPower, PitchResult* result)
{
    result->pitch = 0.0;
    keyMaxima.clear();
    candidates.clear();
    if (windowSize < 2 || !autocorrelation || autocorrelation->getHalfSize() != windowSize)
        return false;

    vec::copy(block, inputBlock.data(), windowSize);
    const float peak = computeNsdf(blockPower);
    const double level = peak == 0.0f ? levelFloor : std::max(std::min(20.0 * std::log10(peak), 0.0), levelFloor);

    const int i = chooseMaximum();
    if (i <= 0 || i >= windowSize - 1)
        return false;
    double lag = 0.0;
    double value = 0.0;
    refine(i, lag, value);
    const double clarity = std::clamp(value, -1.0, 1.0);
    const double frequency = sampleRate / lag;
    if (highestFrequency != 0.0 && frequency >= highestFrequency)
        return false;

    result->level = static_cast<float>(level);
    result->clarity = static_cast<float>(clarity);
    if (level >= minimumLevel && clarity >= minimumClarity && frequency >= lowestFrequency) {
        result->pitch = frequency;
        return true;
    }
    result->pitch = 0.0;
    return false;
}

void Tartini3::refine(int i, double& lag, double& peak) const
{
    const double before = nsdf[i - 1];
    const double at = nsdf[i];
    const double after = nsdf[i + 1];
    const double d = before + after - 2.0 * at;
    if (d != 0.0) {
        lag = i + (before - after) / (2.0 * d);
        peak = at - (before - after) * (before - after) / (8.0 * d);
    } else {
        lag = i;
        peak = at;
    }
}

int Tartini3::chooseMaximum()
{
    const bool byHarmonics = probe && preferHarmonicFundamental;
    const int best = byHarmonics ? findKeyMaximaBetweenMinima() : findKeyMaxima();
    if (keyMaxima.empty())
        return 0;
    if (keyMaxima.size() < 2)
        return best;
    if (byHarmonics)
        return chooseByHarmonics(std::min(static_cast<int>(keyMaxima.size()), maxScoredMaxima));

    // The first maximum that comes close enough to the highest one; "close enough" loosens as the
    // highest maximum gets less clear.
    const double c = nsdf[best];
    const double limit = c * (threshold + (1.0 - threshold) * (1.0 - c));
    for (const auto& [lag, value] : keyMaxima) {
        if (value >= limit)
            return lag;
    }
    return best;
}

} // namespace tartini
