// FFT_s and FFT_d: the length rule, the packed spectrum, the power outputs with and without the
// Nyquist bin, scaling and round trips, on signals whose spectrum is known.
#include "Engine/analysis/FFT_d.h"
#include "Engine/analysis/FFT_s.h"
#include "platform/vector/aligned_allocator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace FFTRealTestHelpers {

constexpr double kSentinel = -777.0;

// Both precisions behind one face, so each test runs for FFT_s and FFT_d.
template <typename T>
struct Real;
template <>
struct Real<float>
{
    using Fft = FFT_s;
    static std::unique_ptr<FFT_s> create(int size, int type, bool scale) { return createFFT_s(size, type, scale); }
    static constexpr bool nyquistInPower = false;
    static constexpr double eps = 1e-5;
};
template <>
struct Real<double>
{
    using Fft = FFT_d;
    static std::unique_ptr<FFT_d> create(int size, int type, bool scale) { return createFFT_d(size, type, scale); }
    static constexpr bool nyquistInPower = true;
    static constexpr double eps = 1e-12;
};

// cos at the centre of bin `bin` plus a constant and a Nyquist component of known sizes:
// X[0] = 0.5 N, X[bin] = N/2 (real), X[N/2] = 0.25 N, every other bin 0.
template <typename T>
aligned_vector<T> knownSignal(int n, int bin)
{
    aligned_vector<T> x(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        x[std::size_t(i)] = T(0.5 + std::cos(2.0 * std::numbers::pi * bin * i / n) + 0.25 * (i % 2 ? -1.0 : 1.0));
    return x;
}

} // namespace FFTRealTestHelpers

using namespace FFTRealTestHelpers;

template <typename T>
class FFTReal : public ::testing::Test
{
};
using FFTRealTypes = ::testing::Types<float, double>;
TYPED_TEST_SUITE(FFTReal, FFTRealTypes);

TYPED_TEST(FFTReal, SizesRoundUpToPowersOfTwo)
{
    const struct
    {
        int requested;
        int n;
    } rows[] = {{1, 1}, {2, 2}, {3, 4}, {5, 8}, {1000, 1024}, {1024, 1024}, {1025, 2048}, {48000, 65536}};
    auto fft = Real<TypeParam>::create(0, 0, false);
    ASSERT_TRUE(fft);
    EXPECT_EQ(fft->getSize(), 0); // size 0: not initialised by the factory
    for (const auto& r : rows) {
        fft->init(r.requested, false); // re-initialising to another size
        EXPECT_EQ(fft->getSize(), r.n) << r.requested;
    }
}

TYPED_TEST(FFTReal, RequestedSize1000TransformsAndWritesExactly1024Points)
{
    using T = TypeParam;
    const int n = 1024;
    auto fft = Real<T>::create(1000, 0, false);
    ASSERT_EQ(fft->getSize(), n);
    const aligned_vector<T> x = knownSignal<T>(n, 10);
    aligned_vector<T> ccs(n + 3, T(kSentinel));
    fft->forward(x.data(), ccs.data());
    const double tol = Real<T>::eps * n;
    for (int k = 0; k <= n / 2; ++k) {
        const double expected = k == 0 ? 0.5 * n : (k == 10 ? 0.5 * n : (k == n / 2 ? 0.25 * n : 0.0));
        ASSERT_NEAR(ccs[std::size_t(2 * k)], expected, tol) << "re " << k;
        ASSERT_NEAR(ccs[std::size_t(2 * k + 1)], 0.0, tol) << "im " << k;
    }
    EXPECT_EQ(ccs[n + 2], T(kSentinel)); // N + 2 values, no more
}

TYPED_TEST(FFTReal, PowerOutputsHaveHalfSizeValuesPlusTheNyquistBinOnlyInDouble)
{
    using T = TypeParam;
    const int n = 1024;
    const int count = Real<T>::nyquistInPower ? n / 2 + 1 : n / 2;
    auto fft = Real<T>::create(n, 3, false);
    const aligned_vector<T> x = knownSignal<T>(n, 10);
    aligned_vector<T> ccs(n + 2);
    fft->forward(x.data(), ccs.data());

    aligned_vector<T> power(n + 2, T(kSentinel));
    fft->forwardMagnitude(x.data(), power.data());
    aligned_vector<T> inPlace(n + 2, T(kSentinel));
    fft->forwardMagnitudeInPlace(x.data(), inPlace.data());
    for (int k = 0; k < count; ++k) {
        const T re = ccs[std::size_t(2 * k)];
        const T im = ccs[std::size_t(2 * k + 1)];
        // Squared magnitude, no root.
        ASSERT_EQ(power[std::size_t(k)], re * re + im * im) << k;
        ASSERT_EQ(inPlace[std::size_t(k)], power[std::size_t(k)]) << k;
    }
    EXPECT_EQ(power[std::size_t(count)], T(kSentinel));
    EXPECT_NEAR(power[10], 0.25 * n * n, Real<T>::eps * n * n);
    if (Real<T>::nyquistInPower) {
        EXPECT_NEAR(power[n / 2], 0.0625 * n * n, Real<T>::eps * n * n);
    }
    // In place the rest of the spectrum stays behind the power values.
    EXPECT_EQ(inPlace[std::size_t(n)], ccs[std::size_t(n)]);
}

TYPED_TEST(FFTReal, RoundTripScalesByNUnlessTheForwardIsScaled)
{
    using T = TypeParam;
    for (int type : {0, 1, 2, 3}) {
        for (bool scaleForward : {false, true}) {
            SCOPED_TRACE(testing::Message() << "type " << type << " scaled " << scaleForward);
            const int n = 256;
            auto fft = Real<T>::create(n, type, scaleForward);
            aligned_vector<T> x(n), spectrum(n + 2), back(n + 1, T(kSentinel));
            for (int i = 0; i < n; ++i)
                x[std::size_t(i)] = T(std::sin(0.3 * i) + 0.1 * (i % 9));
            fft->forward(x.data(), spectrum.data());
            const aligned_vector<T> spectrumBefore = spectrum;
            fft->inverse(spectrum.data(), back.data());
            EXPECT_EQ(spectrum, spectrumBefore); // the inverse leaves its input
            const double factor = scaleForward ? 1.0 : double(n);
            for (int i = 0; i < n; ++i)
                ASSERT_NEAR(back[std::size_t(i)], factor * x[std::size_t(i)], Real<T>::eps * 4 * factor) << i;
            EXPECT_EQ(back[n], T(kSentinel));
            if (scaleForward) {
                double mean = 0;
                for (T v : x)
                    mean += v;
                EXPECT_NEAR(spectrum[0], mean / n, Real<T>::eps * 4); // bin 0 of a scaled forward
            }
        }
    }
}
