// Window functions: the values of known short windows, exact symmetry and maxima, the
// Dolph-Chebyshev side-lobe attenuation, and the cache's reuse and eviction.
#include "Engine/analysis/WindowFunction.h"
#include "Engine/analysis/WindowFunctionCache.h"
#include "Engine/analysis/WindowGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace WindowFunctionTests {

aligned_vector<float> makeWindow(int number, int n)
{
    WindowGenerator generator;
    aligned_vector<float> w(static_cast<size_t>(n));
    generator.generate(number, w);
    return w;
}

// Peak magnitude (dB relative to the main lobe) of the window's spectrum outside the main lobe,
// sampled densely by a direct DFT.
double highestSideLobeDb(const aligned_vector<float>& w, double mainLobeHalfWidth)
{
    const int n = static_cast<int>(w.size());
    const int samples = 8192;
    double mainPeak = 0.0;
    double sidePeak = 0.0;
    for (int j = 0; j <= samples / 2; ++j) {
        const double omega = 2.0 * std::numbers::pi * j / samples;
        double re = 0.0;
        double im = 0.0;
        for (int k = 0; k < n; ++k) {
            re += w[k] * std::cos(omega * k);
            im -= w[k] * std::sin(omega * k);
        }
        const double magnitude = std::hypot(re, im);
        if (omega <= mainLobeHalfWidth)
            mainPeak = std::max(mainPeak, magnitude);
        else
            sidePeak = std::max(sidePeak, magnitude);
    }
    return 20.0 * std::log10(sidePeak / mainPeak);
}

TEST(WindowFunctionValues, KnownShortWindows)
{
    struct Case
    {
        const char* what;
        int number;
        std::vector<float> expected;
        float tolerance;
    };
    const Case cases[] = {
        {"Hann of 3", WindowFunction::Hann, {0.0f, 1.0f, 0.0f}, 1e-7f},
        {"Hann of 2 is refused and stays rectangular", WindowFunction::Hann, {1.0f, 1.0f}, 0.0f},
        {"Bartlett of 5", WindowFunction::Bartlett, {0.0f, 0.5f, 1.0f, 0.5f, 0.0f}, 1e-7f},
        {"Hamming of 5", WindowFunction::Hamming, {0.08f, 0.54f, 1.0f, 0.54f, 0.08f}, 1e-6f},
        {"optimal Blackman of 3 is refused", WindowFunction::BlackmanOptimal, {1.0f, 1.0f, 1.0f}, 0.0f},
        {"rectangular", WindowFunction::Rectangular, {1.0f, 1.0f, 1.0f, 1.0f}, 0.0f},
        {"an unknown number is rectangular", 12, {1.0f, 1.0f, 1.0f}, 0.0f},
        {"a negative number is rectangular", -1, {1.0f, 1.0f, 1.0f}, 0.0f},
        // The cosine sums' coefficients add up to 1 in the middle and nearly cancel at the ends.
        {"Blackman-Harris of 5", WindowFunction::BlackmanHarris, {6.0e-5f, 0.21747f, 1.0f, 0.21747f, 6.0e-5f}, 1e-5f},
        {"Nuttall of 3", WindowFunction::Nuttall, {0.0f, 1.0f, 0.0f}, 1e-6f},
        {"Blackman-Nuttall of 3", WindowFunction::BlackmanNuttall, {3.628e-4f, 1.0f, 3.628e-4f}, 1e-6f},
        {"flat top of 3 (slightly negative ends)", WindowFunction::FlatTop, {-4.21e-4f, 1.0f, -4.21e-4f}, 1e-6f},
        {"Hann-Poisson of 5", WindowFunction::HannPoisson, {0.0f, 0.5f * 0.36787944f, 1.0f, 0.5f * 0.36787944f, 0.0f}, 1e-6f},
        {"Gaussian of 21: one sigma from the middle", WindowFunction::Gaussian, {}, 0.0f},
        {"any window of length 1", WindowFunction::DolphChebyshev, {1.0f}, 0.0f},
    };
    for (const Case& c : cases) {
        if (c.expected.empty())
            continue;
        const aligned_vector<float> w = makeWindow(c.number, static_cast<int>(c.expected.size()));
        for (size_t k = 0; k < w.size(); ++k)
            EXPECT_NEAR(w[k], c.expected[k], c.tolerance) << c.what << ", k = " << k;
    }

    const aligned_vector<float> gauss = makeWindow(WindowFunction::Gaussian, 21); // c = 10, sigma = 1
    EXPECT_FLOAT_EQ(gauss[10], 1.0f);
    EXPECT_NEAR(gauss[9], std::exp(-0.5), 1e-6);
    EXPECT_NEAR(gauss[12], std::exp(-2.0), 1e-6);
}

TEST(WindowFunctionValues, EvenCosineSumsMatchTheDirectFormula)
{
    // Even lengths go through cos 2x = 2c^2 - 1 and cos 3x = (4c^2 - 3)c; single precision keeps
    // them within a few float steps of the direct double formula.
    const int n = 1024;
    const aligned_vector<float> w = makeWindow(WindowFunction::BlackmanNuttall, n);
    for (int k = 0; k < n; k += 37) {
        const double x = 2.0 * std::numbers::pi * k / (n - 1);
        const double expected = 0.3635819 - 0.4891775 * std::cos(x) + 0.1365995 * std::cos(2 * x) - 0.0106411 * std::cos(3 * x);
        EXPECT_NEAR(w[k], expected, 2e-6) << "k = " << k;
    }
}

TEST(WindowFunctionShape, EveryWindowIsSymmetricWithItsPeakInTheMiddle)
{
    const int lengths[] = {4, 7, 64, 255, 1024, 4097};
    for (int number = 0; number < WindowFunction::Count; ++number) {
        for (int n : lengths) {
            const aligned_vector<float> w = makeWindow(number, n);
            for (int k = 0; k < n / 2; ++k)
                ASSERT_EQ(w[k], w[n - 1 - k]) << "window " << number << " of " << n << ", k = " << k;
            const float peak = *std::max_element(w.begin(), w.end());
            EXPECT_LE(peak, 1.0f + 1e-6f) << "window " << number << " of " << n;
            EXPECT_EQ(peak, w[n / 2]) << "window " << number << " of " << n << " peaks in the middle";
            if (number == WindowFunction::DolphChebyshev) {
                EXPECT_EQ(peak, 1.0f) << "Dolph-Chebyshev of " << n << " is normalised to exactly 1";
            }
            for (float v : w)
                ASSERT_TRUE(std::isfinite(v)) << "window " << number << " of " << n;
        }
    }
}

TEST(WindowFunctionShape, DolphChebyshevSideLobesStayBelowTheAttenuation)
{
    for (int n : {64, 65}) {
        const aligned_vector<float> w = makeWindow(WindowFunction::DolphChebyshev, n);
        // The main lobe ends where beta cos(omega / 2) = 1.
        const double beta = std::cosh(std::acosh(std::pow(10.0, 105.0 / 20.0)) / (n - 1));
        const double halfWidth = 2.0 * std::acos(1.0 / beta);
        // Equiripple side lobes at -105 dB; the float rounding of the window limits the check to
        // about a dB.
        EXPECT_LT(highestSideLobeDb(w, halfWidth * 1.02), -104.0) << "length " << n;
        EXPECT_GT(highestSideLobeDb(w, halfWidth * 1.02), -107.0) << "length " << n << ": the lobes are at the design level";
    }
}

TEST(WindowFunctionCache, ReturnsTheGeneratedWindowAndReusesIt)
{
    WindowFunctionCache cache;
    aligned_vector<float> w(1000);
    cache.getWindow(WindowFunction::BlackmanHarris, w);
    EXPECT_EQ(w, makeWindow(WindowFunction::BlackmanHarris, 1000));
    cache.getWindow(WindowFunction::BlackmanHarris, w);
    EXPECT_EQ(cache.getComputedCount(), 1) << "a length seen before costs no computation";

    aligned_vector<float> empty;
    cache.getWindow(WindowFunction::BlackmanHarris, empty);
    EXPECT_EQ(cache.getComputedCount(), 1) << "a length of 0 is nothing to compute";
}

TEST(WindowFunctionCache, ANewNumberEmptiesTheSharedSlotButNotTheChebyshevSlot)
{
    WindowFunctionCache cache;
    aligned_vector<float> w(512);
    cache.getWindow(WindowFunction::DolphChebyshev, w);
    cache.getWindow(WindowFunction::Hamming, w);
    cache.getWindow(WindowFunction::Hann, w);
    EXPECT_EQ(cache.getComputedCount(), 3);
    cache.getWindow(WindowFunction::Hamming, w);
    EXPECT_EQ(cache.getComputedCount(), 4) << "1, 2, 1 recomputes window 1";
    EXPECT_EQ(w, makeWindow(WindowFunction::Hamming, 512));
    cache.getWindow(WindowFunction::DolphChebyshev, w);
    EXPECT_EQ(cache.getComputedCount(), 4) << "the Chebyshev slot keeps its windows";
    EXPECT_EQ(w, makeWindow(WindowFunction::DolphChebyshev, 512));
}

TEST(WindowFunctionCache, TheLeastRecentlyUsedLengthIsEvicted)
{
    struct Case
    {
        int number;
        int capacity;
    };
    for (const Case c : {Case{WindowFunction::DolphChebyshev, WindowFunctionCache::chebyshevCapacity},
                         Case{WindowFunction::Gaussian, WindowFunctionCache::sharedCapacity}}) {
        WindowFunctionCache cache;
        auto request = [&](int n) {
            aligned_vector<float> w(static_cast<size_t>(n));
            cache.getWindow(c.number, w);
            return w;
        };
        const int first = 100;
        for (int i = 0; i <= c.capacity; ++i) // capacity + 1 lengths: the first one goes
            request(first + i);
        EXPECT_EQ(cache.getComputedCount(), c.capacity + 1);
        request(first + c.capacity);
        request(first + 1);
        EXPECT_EQ(cache.getComputedCount(), c.capacity + 1) << "window " << c.number << ": recent lengths stay";
        EXPECT_EQ(request(first), makeWindow(c.number, first));
        EXPECT_EQ(cache.getComputedCount(), c.capacity + 2) << "window " << c.number << ": the first length is computed again";
        // Re-adding the first evicted the least recently used of the rest (first + 2; first + 1
        // was touched above), whose recycled vector must not disturb the others.
        request(first + 1);
        EXPECT_EQ(cache.getComputedCount(), c.capacity + 2);
        EXPECT_EQ(request(first + 2), makeWindow(c.number, first + 2));
        EXPECT_EQ(cache.getComputedCount(), c.capacity + 3);
    }
}

} // namespace WindowFunctionTests
