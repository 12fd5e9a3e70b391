#include "core/MTRand.h"
#include "core/RandomDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace MTRandTestHelpers {

// The state of a std::mt19937 in MTRand's text form (std::mt19937 prints its words, then how many
// it has used; MTRand keeps how many are left).
std::string stateTextOf(const std::mt19937& g)
{
    std::stringstream in;
    in << g;
    std::string text;
    for (int i = 0; i < MTRand::N; ++i) {
        uint32_t w = 0;
        in >> w;
        text += std::to_string(w) + '\t';
    }
    int used = 0;
    in >> used;
    return text + std::to_string(MTRand::N - used);
}

// A std::mt19937 holding the state that MTRand's seeding fills for seed s, not yet reloaded: each
// word joins the upper halves of s and 69069 s, then s takes two steps of s = 69069 s + 1.
std::mt19937 referenceSeeded(uint32_t s)
{
    std::stringstream out;
    for (int i = 0; i < MTRand::N; ++i) {
        out << ((s & 0xFFFF0000u) | ((69069u * s) >> 16)) << ' ';
        s = 69069u * s + 1u;
        s = 69069u * s + 1u;
    }
    out << MTRand::N;
    std::mt19937 g;
    out >> g;
    return g;
}

} // namespace MTRandTestHelpers

using namespace MTRandTestHelpers;

TEST(MTRandReference, ContinuesLikeStdMt19937FromTheSameState)
{
    std::mt19937 reference(5489); // the standard's default seed
    MTRand r;
    ASSERT_TRUE(r.setStateText(stateTextOf(reference)));
    uint32_t mine = 0;
    uint32_t theirs = 0;
    for (int i = 0; i < 10000; ++i) {
        mine = r.randInt();
        theirs = reference();
        ASSERT_EQ(mine, theirs) << "output " << i + 1;
    }
    EXPECT_EQ(mine, 4123659995u); // the standard's check value for the 10000th output
}

TEST(MTRandReference, SeedingJoinsTheUpperHalvesOfTwoGeneratorSteps)
{
    for (uint32_t seed : {0u, 1u, 4357u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(seed);
        MTRand r;
        r.seed(seed);
        std::mt19937 reference = referenceSeeded(seed);
        for (int i = 0; i < 2000; ++i)
            ASSERT_EQ(r.randInt(), reference()) << "output " << i + 1;
    }
}

TEST(MTRandSequence, SameSeedSameSequenceAndReseedRestarts)
{
    MTRand a;
    MTRand b;
    a.seed(12345);
    b.seed(12345);
    std::vector<uint32_t> first;
    for (int i = 0; i < 1500; ++i) {
        first.push_back(a.randInt());
        ASSERT_EQ(first.back(), b.randInt());
    }
    a.seed(12345);
    for (int i = 0; i < 1500; ++i)
        ASSERT_EQ(a.randInt(), first[static_cast<size_t>(i)]);

    b.seed(12346);
    int same = 0;
    for (int i = 0; i < 100; ++i)
        same += b.randInt() == first[static_cast<size_t>(i)];
    EXPECT_LT(same, 3);
}

TEST(MTRandState, TextAndArrayRoundTripsResumeTheSequence)
{
    MTRand r;
    r.seed(777);
    for (int i = 0; i < 700; ++i) // past one reload, mid-way through the next state
        r.randInt();
    const std::string text = r.stateText();
    uint32_t saved[MTRand::SAVE];
    r.save(saved);
    EXPECT_EQ(saved[MTRand::N], uint32_t(2 * MTRand::N - 700));

    std::vector<uint32_t> expected;
    for (int i = 0; i < 1000; ++i)
        expected.push_back(r.randInt());

    MTRand fromText;
    ASSERT_TRUE(fromText.setStateText(text));
    MTRand fromArray;
    fromArray.load(saved);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(fromText.randInt(), expected[static_cast<size_t>(i)]);
        ASSERT_EQ(fromArray.randInt(), expected[static_cast<size_t>(i)]);
    }
}

TEST(MTRandState, MalformedTextIsRejectedAndChangesNothing)
{
    MTRand r;
    r.seed(99);
    std::string good = r.stateText();
    const std::string tooFewWords = good.substr(0, good.find('\t'));
    std::string leftTooLarge = good.substr(0, good.rfind('\t') + 1) + "625";
    std::string garbage = good;
    garbage[3] = 'x';

    MTRand probe;
    probe.seed(99);
    const uint32_t expected = probe.randInt();
    for (const std::string& bad : {tooFewWords, leftTooLarge, garbage, good + "\t7", std::string()}) {
        EXPECT_FALSE(r.setStateText(bad));
    }
    EXPECT_EQ(r.randInt(), expected);
}

TEST(MTRandGaussian, ReproducibleWithUnitMomentsAndSpareForgottenOnSeed)
{
    MTRand r;
    r.seed(2024);
    const double first = r.randNorm();
    r.randNorm(); // the spare
    r.seed(2024);
    EXPECT_EQ(r.randNorm(), first);
    r.seed(2024); // forgets the spare kept by the draw above
    EXPECT_EQ(r.randNorm(), first);

    // 200000 draws: the standard error of the mean is 1/sqrt(200000) ~ 0.0022 and of the
    // variance ~ sqrt(2/200000) ~ 0.0032, so 0.02 is a wide margin that still catches a wrong scale.
    double sum = 0.0;
    double sumSquares = 0.0;
    const int n = 200000;
    for (int i = 0; i < n; ++i) {
        const double v = r.randNorm();
        ASSERT_TRUE(std::isfinite(v));
        sum += v;
        sumSquares += v * v;
    }
    const double mean = sum / n;
    EXPECT_NEAR(mean, 0.0, 0.02);
    EXPECT_NEAR(sumSquares / n - mean * mean, 1.0, 0.02);
}

TEST(MTRandSeeding, TimeSeedsDifferWithinOneSecondAndFlagIsSticky)
{
    const std::time_t t = 1700000000;
    const std::clock_t c = 12345;
    EXPECT_NE(MTRand::timeSeed(t, c), MTRand::timeSeed(t, c));

    MTRand r;
    EXPECT_FALSE(r.isExplicitlySeeded());
    r.seed(5);
    EXPECT_FALSE(r.isExplicitlySeeded());
    r.seed(5, true);
    EXPECT_TRUE(r.isExplicitlySeeded());
    r.seed(6);
    EXPECT_TRUE(r.isExplicitlySeeded());

    MTRand a;
    MTRand b;
    EXPECT_NE(a.randInt(), b.randInt()); // default seeds differ even when made together
    EXPECT_EQ(&MTRand::instance(), &MTRand::instance());
}

TEST(RandomDeviceValue, DrawsFromManyThreads)
{
    std::vector<std::vector<uint32_t>> drawn(4);
    std::vector<std::thread> threads;
    for (auto& values : drawn) {
        threads.emplace_back([&values] {
            for (int i = 0; i < 2000; ++i)
                values.push_back(randomDeviceValue());
        });
    }
    for (std::thread& t : threads)
        t.join();
    std::set<uint32_t> distinct;
    for (const auto& values : drawn)
        distinct.insert(values.begin(), values.end());
    // 8000 draws of 32 bits: a few collisions at most (expected ~0.007).
    EXPECT_GT(distinct.size(), 7990u);
}
