// The power spectrum of a window padded to four times its length and more, from the transforms of
// its samples alone: every bin against a naive DFT in double precision of the whole padded block,
// over the smallest, a middle and the analysis' own size; a second sequence carried in the same
// transform, against the spectrum computed alone and a naive DFT of its own; the refused orders.
#include "platform/vector/PaddedPowerSpectrum.h"
#include "platform/vector/aligned_allocator.h"

#include <gtest/gtest.h>

#include <cfloat>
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

TEST(VectorPaddedPowerSpectrum, ASecondSequenceInTheSameTransformLeavesEveryBinAsComputedAlone)
{
    struct Case
    {
        int order;
        int samples;       // of the first sequence (the rest of the quarter is zero)
        int secondSamples; // of the second; the rest of its quarter is zero
    };
    // Both full, a second half as long (the pitch block of 1024 beside the frame of 2048), a
    // second that is all zeros, and the smallest size (scalar paths only).
    for (const Case c : {Case{13, 2048, 2048}, Case{13, 2048, 1024}, Case{10, 200, 0}, Case{5, 8, 5}, Case{4, 4, 3}}) {
        SCOPED_TRACE(c.order);
        const int n = 1 << c.order;
        const int quarter = n / 4;
        vec::PaddedPowerSpectrum spectrum;
        ASSERT_TRUE(spectrum.init(c.order));

        aligned_vector<float> input(static_cast<size_t>(quarter), 0.0f);
        for (int i = 0; i < c.samples; ++i)
            input[static_cast<size_t>(i)] = static_cast<float>(0.8 * std::sin(0.31 * i) + 0.05 * std::cos(2.3 * i + 0.4) + 0.01 * (i % 7));
        // Unlike the first: another partial, an offset, no symmetry with it.
        std::vector<float> second(static_cast<size_t>(quarter) + 8, 99.0f); // past secondSamples: never read
        for (int i = 0; i < c.secondSamples; ++i)
            second[static_cast<size_t>(i)] = static_cast<float>(0.6 * std::sin(0.07 * i + 1.0) + 0.2 + 0.003 * (i % 11));

        aligned_vector<float> alone(static_cast<size_t>(n / 2), -1.0f);
        spectrum.compute(input.data(), alone.data(), FLT_MIN);
        aligned_vector<float> paired(static_cast<size_t>(n / 2), -1.0f);
        aligned_vector<float> secondPower(static_cast<size_t>(quarter / 2) + 2, -1.0f);
        spectrum.computeWithSecond(input.data(), paired.data(), FLT_MIN, second.data(), c.secondSamples, secondPower.data());

        float peak = 0.0f;
        for (float v : alone)
            peak = std::max(peak, v);
        for (int k = 0; k < n / 2; ++k) {
            ASSERT_GE(paired[static_cast<size_t>(k)], FLT_MIN) << "bin " << k << ": floored";
            ASSERT_NEAR(paired[static_cast<size_t>(k)], alone[static_cast<size_t>(k)], 2e-6 * peak + 1e-6) << "bin " << k;
        }

        // The second: bins 0 .. N/8 of its own quarter-length DFT.
        const std::vector<float> secondSamples(second.begin(), second.begin() + c.secondSamples);
        const std::vector<double> expected = naivePower(secondSamples, quarter); // bins 0 .. N/8 - 1
        double secondPeak = 0.0;
        for (double v : expected)
            secondPeak = std::max(secondPeak, v);
        for (int k = 0; k <= quarter / 2; ++k) {
            double want = 0.0;
            if (k < quarter / 2) {
                want = expected[static_cast<size_t>(k)];
            } else { // the Nyquist bin
                double re = 0.0;
                for (int i = 0; i < c.secondSamples; ++i)
                    re += (i % 2 == 0 ? 1.0 : -1.0) * secondSamples[static_cast<size_t>(i)];
                want = re * re;
            }
            ASSERT_NEAR(secondPower[static_cast<size_t>(k)], want, 2e-6 * secondPeak + 1e-6) << "second, bin " << k;
        }
        EXPECT_EQ(secondPower[static_cast<size_t>(quarter / 2) + 1], -1.0f) << "nothing past bin N/8";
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
