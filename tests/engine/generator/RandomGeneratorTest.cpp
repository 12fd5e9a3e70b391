// The seeded random sources: repeatable sequences, the ranges and distributions of each kind,
// and the Gaussian spare carried from one call to the next.
#include "Engine/generator/RandomGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <typeinfo>
#include <vector>

namespace RandomGeneratorTests {

struct Moments
{
    double mean = 0, deviation = 0;
};

template <typename T>
Moments momentsOf(const std::vector<T>& v)
{
    Moments m;
    for (T x : v)
        m.mean += x;
    m.mean /= double(v.size());
    for (T x : v)
        m.deviation += (x - m.mean) * (x - m.mean);
    m.deviation = std::sqrt(m.deviation / double(v.size()));
    return m;
}

TEST(RandomGenerator, UniformKindRepeatsItsSequenceStaysInRangeAndIsFlat)
{
    auto a = RandomGenerator::create(1234, 1, 0.0, 1.0);
    auto b = RandomGenerator::create(1234, 1, 0.0, 1.0);
    std::vector<float> x(200000), y(200000);
    a->fillFloat(x.data(), int(x.size()));
    b->fillFloat(y.data(), int(y.size()));
    EXPECT_EQ(x, y) << "same seed, same sequence";
    for (float v : x) {
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
    }
    // Uniform on [0, 1): mean 1/2, deviation sqrt(1/12) = 0.2887; 200000 values put the
    // standard error of the mean near 0.0006, so 0.005 is far outside chance.
    const Moments m = momentsOf(x);
    EXPECT_NEAR(m.mean, 0.5, 0.005);
    EXPECT_NEAR(m.deviation, 0.2887, 0.005);
    // Ten equal bins each get about a tenth.
    std::vector<int> bins(10);
    for (float v : x)
        ++bins[size_t(v * 10)];
    for (int count : bins)
        EXPECT_NEAR(count / double(x.size()), 0.1, 0.005);

    auto other = RandomGenerator::create(1235, 0, 0.0, 1.0);
    other->fillFloat(y.data(), 100);
    EXPECT_NE(std::vector<float>(x.begin(), x.begin() + 100), std::vector<float>(y.begin(), y.begin() + 100));
}

TEST(RandomGenerator, UniformDoublesAreTheWidenedFloatsOfTheSameStream)
{
    auto floats = RandomGenerator::create(99, 1, 0.0, 1.0);
    auto doubles = RandomGenerator::create(99, 1, 0.0, 1.0);
    std::vector<float> f(300);
    std::vector<double> d(300);
    floats->fillFloat(f.data(), 100);
    floats->fillFloat(f.data() + 100, 200);
    doubles->fillDouble(d.data(), 250);
    doubles->fillDouble(d.data() + 250, 50);
    for (size_t i = 0; i < f.size(); ++i)
        ASSERT_EQ(double(f[i]), d[i]) << i;
}

TEST(RandomGenerator, GaussianKindsHaveTheirMeanAndDeviation)
{
    struct Case
    {
        int kind;
        double mean, deviation;
    };
    for (const Case& c : {Case{2, 0, 1}, Case{2, 5, 2}, Case{4, 0, 1}, Case{3, 0, 1}, Case{3, -3, 0.5}}) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " mean " + std::to_string(c.mean));
        auto g = RandomGenerator::create(7, c.kind, c.mean, c.deviation);
        std::vector<double> d(100000);
        g->fillDouble(d.data(), int(d.size()));
        const Moments m = momentsOf(d);
        EXPECT_NEAR(m.mean, c.mean, 0.02 * c.deviation);
        EXPECT_NEAR(m.deviation, c.deviation, 0.02 * c.deviation);
        std::vector<float> f(100000);
        g->fillFloat(f.data(), int(f.size()));
        const Moments mf = momentsOf(f);
        EXPECT_NEAR(mf.mean, c.mean, 0.02 * c.deviation);
        EXPECT_NEAR(mf.deviation, c.deviation, 0.02 * c.deviation);
    }
    // Kind 4 behaves like kind 2.
    auto two = RandomGenerator::create(5, 2, 0, 1);
    auto four = RandomGenerator::create(5, 4, 0, 1);
    std::vector<double> x(11), y(11);
    two->fillDouble(x.data(), 11);
    four->fillDouble(y.data(), 11);
    EXPECT_EQ(x, y);
}

TEST(RandomGenerator, AnOddCountLeavesASpareThatTheNextCallReturnsFirst)
{
    for (int kind : {2, 3}) {
        SCOPED_TRACE(kind);
        auto split = RandomGenerator::create(42, kind, 0, 1);
        auto whole = RandomGenerator::create(42, kind, 0, 1);
        std::vector<double> a(6), b(6);
        split->fillDouble(a.data(), 3);
        split->fillDouble(a.data() + 3, 3);
        whole->fillDouble(b.data(), 6);
        EXPECT_EQ(a, b);
    }
}

} // namespace RandomGeneratorTests
