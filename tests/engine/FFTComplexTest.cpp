// ComplexFFT_d: FFT for powers of two, a DFT of exactly the requested length otherwise.
#include "Engine/analysis/ComplexFFT_d.h"
#include "Engine/analysis/ComplexFFT_d_ipp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <numbers>
#include <vector>

namespace FFTComplexTestHelpers {

using C = std::complex<double>;

std::vector<C> naiveDft(const std::vector<C>& x)
{
    const int n = int(x.size());
    std::vector<C> out(x.size());
    for (int k = 0; k < n; ++k) {
        C acc = 0;
        for (int j = 0; j < n; ++j)
            acc += x[std::size_t(j)] * std::polar(1.0, -2.0 * std::numbers::pi * double((std::int64_t(j) * k) % n) / n);
        out[std::size_t(k)] = acc;
    }
    return out;
}

std::vector<C> testInput(int n)
{
    std::vector<C> x(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        x[std::size_t(i)] = {std::cos(0.7 * i) + 0.2 * (i % 4), std::sin(0.11 * i * i)};
    return x;
}

} // namespace FFTComplexTestHelpers

using namespace FFTComplexTestHelpers;

TEST(FFTComplex, OddAndOtherLengthsMatchANaiveDft)
{
    // The analysis uses this for Chebyshev windows of any length: 1000 must stay 1000 points.
    const struct
    {
        int size;
        bool powerOfTwo;
    } rows[] = {{1, true}, {7, false}, {255, false}, {999, false}, {1000, false}, {1024, true}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.size);
        auto fft = createComplexFFT_d(r.size, 0, false);
        ASSERT_TRUE(fft);
        EXPECT_EQ(fft->getSize(), r.size);
        EXPECT_EQ(static_cast<ComplexFFT_d_ipp&>(*fft).getIsPowerOfTwo(), r.powerOfTwo);
        const std::vector<C> x = testInput(r.size);
        const std::vector<C> expected = naiveDft(x);
        std::vector<C> out(std::size_t(r.size) + 1, C(-777.0, 0.0));
        fft->forward(x.data(), out.data());
        for (int k = 0; k < r.size; ++k)
            ASSERT_LT(std::abs(out[std::size_t(k)] - expected[std::size_t(k)]), 1e-11 * r.size) << k;
        EXPECT_EQ(out.back(), C(-777.0, 0.0)); // exactly size values
    }
}

TEST(FFTComplex, ScaledForwardDividesBySizeAndMayRunInPlace)
{
    for (int size : {17, 64}) {
        SCOPED_TRACE(size);
        auto fft = createComplexFFT_d(size, 2, true);
        std::vector<C> x = testInput(size);
        const std::vector<C> expected = naiveDft(x);
        fft->forward(x.data(), x.data());
        for (int k = 0; k < size; ++k)
            ASSERT_LT(std::abs(x[std::size_t(k)] - expected[std::size_t(k)] / double(size)), 1e-12) << k;
    }
}

TEST(FFTComplex, ReinitialisingSwitchesBetweenFftAndDft)
{
    auto fft = createComplexFFT_d(0, 3, false);
    EXPECT_EQ(fft->getSize(), 0);
    for (int size : {1024, 1000, 8, 3}) {
        SCOPED_TRACE(size);
        fft->init(size, false);
        EXPECT_EQ(fft->getSize(), size);
        const std::vector<C> x = testInput(size);
        std::vector<C> out(static_cast<std::size_t>(size));
        fft->forward(x.data(), out.data());
        C sum = 0;
        for (const C& v : x)
            sum += v;
        EXPECT_LT(std::abs(out[0] - sum), 1e-10 * size); // bin 0 is the plain sum
    }
}
