// The FFT autocorrelation in both precisions: the plain sum r(tau) = sum x[k] x[k + tau] over
// known blocks, the Nyquist bin's part in it, and the kinds the factory makes.
#include "Engine/analysis/AutoCorrelation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

namespace AutoCorrelationTests {

constexpr int order = 11; // N = 2048, blocks of 1024
constexpr int block = 1024;

// Runs the kind's own precision on x and returns r(0 .. B-1).
std::vector<double> correlate(AutoCorrelation& ac, int type, const std::vector<double>& x, double* r0)
{
    std::vector<double> out(static_cast<size_t>(block), -1.0);
    if (type == 1) {
        *r0 = ac.computeDouble(x.data(), out.data());
    } else {
        std::vector<float> in(x.begin(), x.end());
        std::vector<float> o(static_cast<size_t>(block), -1.0f);
        *r0 = ac.computeFloat(in.data(), o.data());
        out.assign(o.begin(), o.end());
    }
    return out;
}

TEST(AutoCorrelation, KnownBlocksInBothPrecisions)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    std::vector<double> noise(block);
    for (double& v : noise)
        v = uniform(random);

    struct Case
    {
        const char* name;
        std::function<double(int)> sample;
    };
    const Case cases[] = {
        {"ones", [](int) { return 1.0; }},
        // +1, -1, ...: all of its energy sits in the Nyquist bin, which must enter the inverse.
        {"alternating", [](int k) { return k % 2 == 0 ? 1.0 : -1.0; }},
        {"noise", [&](int k) { return noise[static_cast<size_t>(k)]; }},
    };
    for (int type : {0, 1}) {
        for (const Case& c : cases) {
            std::vector<double> x(block);
            for (int k = 0; k < block; ++k)
                x[static_cast<size_t>(k)] = c.sample(k);
            auto ac = createAutoCorrelation(type);
            ASSERT_TRUE(ac);
            ASSERT_EQ(ac->init(order), block);
            EXPECT_EQ(ac->getHalfSize(), block);
            double r0 = 0.0;
            const std::vector<double> r = correlate(*ac, type, x, &r0);
            for (int tau = 0; tau < block; ++tau) {
                double expected = 0.0;
                for (int k = 0; k + tau < block; ++k)
                    expected += x[static_cast<size_t>(k)] * x[static_cast<size_t>(k + tau)];
                // Single precision through a 2048-point transform: the error is a few ulps of
                // r(0) (about 1024 here), far below the lag-to-lag steps of 1.
                const double tolerance = type == 1 ? 1e-9 : 2e-3;
                ASSERT_NEAR(r[static_cast<size_t>(tau)], expected, tolerance) << c.name << " type " << type << " tau " << tau;
            }
            EXPECT_NEAR(r0, r[0], 1e-3) << c.name;
        }
    }
}

TEST(AutoCorrelation, OnesAndAlternatingGiveTheTriangle)
{
    for (int type : {0, 1}) {
        auto ac = createAutoCorrelation(type);
        ac->init(order);
        double r0 = 0.0;
        const std::vector<double> ones = correlate(*ac, type, std::vector<double>(block, 1.0), &r0);
        EXPECT_NEAR(r0, 1024.0, 1e-3);
        std::vector<double> alt(block);
        for (int k = 0; k < block; ++k)
            alt[static_cast<size_t>(k)] = k % 2 == 0 ? 1.0 : -1.0;
        const std::vector<double> r = correlate(*ac, type, alt, &r0);
        for (int tau : {0, 1, 2, 511, 1000, 1023}) {
            EXPECT_NEAR(ones[static_cast<size_t>(tau)], 1024.0 - tau, 2e-3) << "type " << type;
            EXPECT_NEAR(r[static_cast<size_t>(tau)], (tau % 2 == 0 ? 1.0 : -1.0) * (1024.0 - tau), 2e-3)
                << "type " << type << " tau " << tau;
        }
    }
}

TEST(AutoCorrelation, TheOtherPrecisionAndUnknownKinds)
{
    auto single = createAutoCorrelation(0);
    single->init(order);
    std::vector<double> in(block, 1.0);
    std::vector<double> out(block, 7.0);
    EXPECT_EQ(single->computeDouble(in.data(), out.data()), 0.0);
    EXPECT_EQ(out[0], 7.0) << "the single-precision kind leaves a double output untouched";

    auto dbl = createAutoCorrelation(1);
    dbl->init(order);
    std::vector<float> fin(block, 1.0f);
    std::vector<float> fout(block, 7.0f);
    EXPECT_EQ(dbl->computeFloat(fin.data(), fout.data()), 0.0f);
    EXPECT_EQ(fout[0], 7.0f);

    EXPECT_TRUE(createAutoCorrelation(2));
    EXPECT_FALSE(createAutoCorrelation(3));
    EXPECT_FALSE(createAutoCorrelation(-1));
    EXPECT_EQ(createAutoCorrelation(0)->getHalfSize(), 0) << "empty until init";
}

} // namespace AutoCorrelationTests
