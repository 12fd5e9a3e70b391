// The raw FFT plans: packed layouts against a naive DFT, scaling, any array alignment or overlap,
// refused sizes, and planning from several threads at once.
#include "platform/vector/ComplexDftPlan.h"
#include "platform/vector/RealFftPlan.h"
#include "platform/vector/aligned_allocator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <complex>
#include <numbers>
#include <thread>
#include <vector>

namespace VectorFftPlanTestHelpers {

constexpr double kSentinel = 1234.5;

std::vector<std::complex<double>> naiveDft(const std::vector<std::complex<double>>& x)
{
    const int n = int(x.size());
    std::vector<std::complex<double>> out(x.size());
    for (int k = 0; k < n; ++k) {
        std::complex<double> acc = 0;
        for (int j = 0; j < n; ++j)
            acc += x[std::size_t(j)] * std::polar(1.0, -2.0 * std::numbers::pi * double((std::int64_t(j) * k) % n) / n);
        out[std::size_t(k)] = acc;
    }
    return out;
}

// A deterministic test signal without symmetries.
double signal(int i)
{
    return std::sin(0.37 * i) + 0.5 * std::cos(1.9 * i + 0.3) + 0.01 * double(i % 5);
}

// Tolerance: FFT rounding grows with log2(N) and the sum magnitude (about N here).
template <typename T>
double tolerance(int n)
{
    return (sizeof(T) == 4 ? 2e-5 : 1e-11) * n;
}

} // namespace VectorFftPlanTestHelpers

using namespace VectorFftPlanTestHelpers;

template <typename T>
class VectorFftPlanReal : public ::testing::Test
{
};
using FftElementTypes = ::testing::Types<float, double>;
TYPED_TEST_SUITE(VectorFftPlanReal, FftElementTypes);

TYPED_TEST(VectorFftPlanReal, CCSAndPermLayoutsMatchANaiveDft)
{
    using T = TypeParam;
    for (int order : {0, 1, 3, 6, 10}) {
        const int n = 1 << order;
        SCOPED_TRACE(n);
        vec::RealFftPlan<T> plan;
        ASSERT_TRUE(plan.init(order, vec::FftScaling::NoScaling));
        EXPECT_EQ(plan.size(), n);
        aligned_vector<T> x(static_cast<std::size_t>(n));
        std::vector<std::complex<double>> xc(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            x[std::size_t(i)] = T(signal(i));
            xc[std::size_t(i)] = double(x[std::size_t(i)]);
        }
        const auto expected = naiveDft(xc);
        const int pairs = n / 2 + 1;
        aligned_vector<T> ccs(std::size_t(2 * pairs) + 1, T(kSentinel));
        plan.forwardCCS(x.data(), ccs.data());
        for (int k = 0; k < pairs; ++k) {
            EXPECT_NEAR(ccs[std::size_t(2 * k)], expected[std::size_t(k)].real(), tolerance<T>(n)) << k;
            EXPECT_NEAR(ccs[std::size_t(2 * k + 1)], expected[std::size_t(k)].imag(), tolerance<T>(n)) << k;
        }
        EXPECT_EQ(ccs[1], T(0));
        EXPECT_EQ(ccs[std::size_t(2 * pairs - 1)], T(0));
        EXPECT_EQ(ccs[std::size_t(2 * pairs)], T(kSentinel));

        aligned_vector<T> perm(std::size_t(n) + 1, T(kSentinel));
        plan.forwardPerm(x.data(), perm.data());
        EXPECT_EQ(perm[0], ccs[0]);
        if (n > 1) {
            EXPECT_EQ(perm[1], ccs[std::size_t(n)]); // Re X[N/2]
            for (int i = 2; i < n; ++i)
                EXPECT_EQ(perm[std::size_t(i)], ccs[std::size_t(i)]) << i;
        }
        EXPECT_EQ(perm[std::size_t(n)], T(kSentinel));

        // Unscaled round trips give N * x through either layout; the inverse leaves its input.
        const aligned_vector<T> ccsBefore = ccs;
        aligned_vector<T> back(std::size_t(n) + 1, T(kSentinel));
        plan.inverseCCS(ccs.data(), back.data());
        EXPECT_EQ(ccs, ccsBefore);
        for (int i = 0; i < n; ++i)
            EXPECT_NEAR(back[std::size_t(i)], T(n) * x[std::size_t(i)], tolerance<T>(n)) << i;
        EXPECT_EQ(back[std::size_t(n)], T(kSentinel));
        plan.inversePerm(perm.data(), back.data());
        for (int i = 0; i < n; ++i)
            EXPECT_NEAR(back[std::size_t(i)], T(n) * x[std::size_t(i)], tolerance<T>(n)) << i;
    }
}

TYPED_TEST(VectorFftPlanReal, ForwardScalingDividesByN)
{
    using T = TypeParam;
    vec::RealFftPlan<T> plain, scaled;
    ASSERT_TRUE(plain.init(8, vec::FftScaling::NoScaling));
    ASSERT_TRUE(scaled.init(8, vec::FftScaling::DivForwardByN));
    aligned_vector<T> x(256), a(258), b(258), back(256);
    for (int i = 0; i < 256; ++i)
        x[std::size_t(i)] = T(signal(i));
    plain.forwardCCS(x.data(), a.data());
    scaled.forwardCCS(x.data(), b.data());
    for (int i = 0; i < 258; ++i)
        EXPECT_NEAR(b[std::size_t(i)], a[std::size_t(i)] / T(256), tolerance<T>(1)) << i;
    scaled.inverseCCS(b.data(), back.data()); // the inverse stays unscaled
    for (int i = 0; i < 256; ++i)
        EXPECT_NEAR(back[std::size_t(i)], x[std::size_t(i)], tolerance<T>(4)) << i;
}

TYPED_TEST(VectorFftPlanReal, MisalignedAndOverlappingArraysGiveTheSameSpectrum)
{
    using T = TypeParam;
    const int n = 64;
    vec::RealFftPlan<T> plan;
    ASSERT_TRUE(plan.init(6, vec::FftScaling::NoScaling));
    aligned_vector<T> x(n), reference(n + 2);
    for (int i = 0; i < n; ++i)
        x[std::size_t(i)] = T(signal(i));
    plan.forwardCCS(x.data(), reference.data());

    // One element off the plan's alignment, for input and output.
    aligned_vector<T> shiftedIn(n + 1), shiftedOut(n + 3);
    std::copy(x.begin(), x.end(), shiftedIn.begin() + 1);
    plan.forwardCCS(shiftedIn.data() + 1, shiftedOut.data() + 1);
    // In place: the spectrum written over its own input (a buffer of N + 2 values).
    aligned_vector<T> inPlace(n + 2);
    std::copy(x.begin(), x.end(), inPlace.begin());
    plan.forwardCCS(inPlace.data(), inPlace.data());
    for (int i = 0; i < n + 2; ++i) {
        EXPECT_EQ(shiftedOut[std::size_t(i + 1)], reference[std::size_t(i)]) << i;
        EXPECT_EQ(inPlace[std::size_t(i)], reference[std::size_t(i)]) << i;
    }
    // Inverse in place and misaligned.
    plan.inverseCCS(inPlace.data(), inPlace.data());
    plan.inverseCCS(shiftedOut.data() + 1, shiftedIn.data() + 1);
    for (int i = 0; i < n; ++i) {
        EXPECT_NEAR(inPlace[std::size_t(i)], T(n) * x[std::size_t(i)], tolerance<T>(n)) << i;
        EXPECT_EQ(shiftedIn[std::size_t(i + 1)], inPlace[std::size_t(i)]) << i;
    }
}

TYPED_TEST(VectorFftPlanReal, RefusedOrdersLeaveNoPlanAndWriteNothing)
{
    using T = TypeParam;
    vec::RealFftPlan<T> plan;
    ASSERT_TRUE(plan.init(4, vec::FftScaling::NoScaling));
    for (int order : {-1, vec::RealFftPlan<T>::kMaxOrder + 1, 40}) {
        EXPECT_FALSE(plan.init(order, vec::FftScaling::NoScaling)) << order;
        EXPECT_FALSE(plan.isValid());
        EXPECT_EQ(plan.size(), 0);
    }
    std::vector<T> in(4, T(1)), out(4, T(kSentinel));
    plan.forwardCCS(in.data(), out.data());
    plan.inverseCCS(in.data(), out.data());
    plan.forwardPerm(in.data(), out.data());
    plan.inversePerm(in.data(), out.data());
    EXPECT_EQ(out, std::vector<T>(4, T(kSentinel)));
}

TEST(VectorFftPlanComplex, AnyLengthMatchesANaiveDft)
{
    for (int n : {1, 2, 3, 7, 97, 999, 1000, 1024}) {
        SCOPED_TRACE(n);
        vec::ComplexDftPlan plan;
        ASSERT_TRUE(plan.init(n, vec::FftScaling::NoScaling));
        EXPECT_EQ(plan.size(), n);
        std::vector<std::complex<double>> x(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            x[std::size_t(i)] = {signal(i), signal(i + 1000)};
        const auto expected = naiveDft(x);
        std::vector<std::complex<double>> out(std::size_t(n) + 1, kSentinel);
        plan.forward(x.data(), out.data());
        for (int k = 0; k < n; ++k)
            ASSERT_LT(std::abs(out[std::size_t(k)] - expected[std::size_t(k)]), 1e-11 * n) << k;
        EXPECT_EQ(out[std::size_t(n)], kSentinel);
        // In place, scaled.
        vec::ComplexDftPlan scaled;
        ASSERT_TRUE(scaled.init(n, vec::FftScaling::DivForwardByN));
        scaled.forward(x.data(), x.data());
        for (int k = 0; k < n; ++k)
            ASSERT_LT(std::abs(x[std::size_t(k)] - expected[std::size_t(k)] / double(n)), 1e-13 * n) << k;
    }
    vec::ComplexDftPlan refused;
    EXPECT_FALSE(refused.init(0, vec::FftScaling::NoScaling));
    EXPECT_FALSE(refused.init(vec::ComplexDftPlan::kMaxLength + 1, vec::FftScaling::NoScaling));
    EXPECT_EQ(refused.size(), 0);
}

TEST(VectorFftPlanThreads, PlansMadeAndUsedOnSeveralThreadsAtOnce)
{
    // FFTW's planner is not thread-safe; the layer serialises it. Unsynchronised planning
    // corrupts the planner's tables and crashes or gives wrong spectra.
    constexpr int kThreads = 4;
    std::vector<int> failures(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &failures] {
            for (int round = 0; round < 40; ++round) {
                const int order = 3 + (round + t) % 8;
                const int n = 1 << order;
                vec::RealFftPlan<float> plan;
                vec::ComplexDftPlan dft;
                if (!plan.init(order, vec::FftScaling::NoScaling) || !dft.init(n + 1, vec::FftScaling::NoScaling)) {
                    ++failures[std::size_t(t)];
                    continue;
                }
                // A constant 1 has all its energy in bin 0: X[0] = N, every other bin 0.
                aligned_vector<float> ones(std::size_t(n), 1.0f), spectrum(std::size_t(n) + 2);
                plan.forwardCCS(ones.data(), spectrum.data());
                if (std::fabs(spectrum[0] - float(n)) > 1e-3f || std::fabs(spectrum[2]) > 1e-3f)
                    ++failures[std::size_t(t)];
                std::vector<std::complex<double>> c(std::size_t(n) + 1, 1.0);
                dft.forward(c.data(), c.data());
                if (std::abs(c[0] - double(n + 1)) > 1e-9 || std::abs(c[1]) > 1e-9)
                    ++failures[std::size_t(t)];
            }
        });
    }
    for (std::thread& th : threads)
        th.join();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(failures[std::size_t(t)], 0) << "thread " << t;
}
