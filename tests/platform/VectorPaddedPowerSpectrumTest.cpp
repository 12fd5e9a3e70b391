// The power spectrum of a window padded to four times its length and more, from the transforms of
// its samples alone: every bin against a naive DFT in double precision of the whole padded block,
// over the smallest, a middle and the analysis' own size; the refused orders.
#include "platform/vector/PaddedPowerSpectrum.h"
#include "platform/vector/aligned_allocator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace VectorPaddedPowerSpectrumTests {

// |X[k]|^2 of the N-point DFT of x followed by zeros, in double.
std::vector<double> naivePower(const std::vector<float>& x, int n)
{
    std::vector<double> power(static_cast<size_t>(n / 2));
    for (int k = 0; k < n / 2; ++k) {
        double re = 0.0;
        double im = 0.0;
        for (size_t j = 0; j < x.size(); ++j) {
            const double angle = -2.0 * std::numbers::pi * static_cast<double>((static_cast<int64_t>(j) * k) % n) / n;
            re += x[j] * std::cos(angle);
            im += x[j] * std::sin(angle);
        }
        power[static_cast<size_t>(k)] = re * re + im * im;
    }
    return power;
}

TEST(VectorPaddedPowerSpectrum, EveryBinMatchesTheFullTransformOfThePaddedBlock)
{
    struct Case
    {
        int order;
        int samples; // the rest of the quarter is zero too
    };
    // The smallest size, a middle one, and the pitch analysis' 2048 samples in 8192 points.
    for (const Case c : {Case{4, 4}, Case{10, 256}, Case{10, 200}, Case{13, 2048}}) {
        SCOPED_TRACE(c.order);
        const int n = 1 << c.order;
        vec::PaddedPowerSpectrum spectrum;
        ASSERT_TRUE(spectrum.init(c.order));
        EXPECT_EQ(spectrum.size(), n);

        // No symmetry, a strong low partial beside small ones: the weak bins count too.
        std::vector<float> x(static_cast<size_t>(n / 4), 0.0f);
        for (int i = 0; i < c.samples; ++i)
            x[static_cast<size_t>(i)] = static_cast<float>(0.8 * std::sin(0.31 * i) + 0.05 * std::cos(2.3 * i + 0.4) + 0.01 * (i % 7));
        aligned_vector<float> input(x.begin(), x.end());
        aligned_vector<float> power(static_cast<size_t>(n / 2) + 1, -1.0f);
        spectrum.compute(input.data(), power.data());

        const std::vector<double> expected = naivePower(x, n);
        double peak = 0.0;
        for (double v : expected)
            peak = std::max(peak, v);
        for (int k = 0; k < n / 2; ++k)
            ASSERT_NEAR(power[static_cast<size_t>(k)], expected[static_cast<size_t>(k)], 2e-6 * peak + 1e-6) << "bin " << k;
        EXPECT_EQ(power[static_cast<size_t>(n / 2)], -1.0f) << "nothing past bin N/2 - 1";
        EXPECT_EQ(input[1], x[1]) << "the input is left as it was";
    }
}

TEST(VectorPaddedPowerSpectrum, OrdersOutsideTheRangeAreRefusedAndComputeNothing)
{
    for (int order : {-1, 0, 3, 28}) {
        vec::PaddedPowerSpectrum spectrum;
        EXPECT_FALSE(spectrum.init(order)) << order;
        EXPECT_FALSE(spectrum.isValid());
        EXPECT_EQ(spectrum.size(), 0);
        float in[4] = {1.0f, 2.0f, 3.0f, 4.0f};
        float out[4] = {-1.0f, -1.0f, -1.0f, -1.0f};
        spectrum.compute(in, out);
        EXPECT_EQ(out[0], -1.0f);
    }
    vec::PaddedPowerSpectrum spectrum;
    ASSERT_TRUE(spectrum.init(5));
    EXPECT_FALSE(spectrum.init(2)) << "a refused order drops the previous set-up";
    EXPECT_FALSE(spectrum.isValid());
}

} // namespace VectorPaddedPowerSpectrumTests
