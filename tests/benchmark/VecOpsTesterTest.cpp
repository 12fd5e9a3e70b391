// The vector-operation tester: its inputs, its result counts and error sizes per precision and
// length, the comparisons whose results are known, and the report format.
#include "benchmark/VecOpsTesterDouble.h"
#include "benchmark/VecOpsTesterFloat.h"

#include <gtest/gtest.h>

#include <QTextStream>

#include <cmath>
#include <random>
#include <set>

namespace {

std::vector<std::string> names(const std::vector<VecOpsTestResult>& results)
{
    std::vector<std::string> out;
    for (const VecOpsTestResult& r : results)
        out.push_back(r.name);
    return out;
}

template <typename Tester>
Tester runShort(int length, int seed)
{
    Tester tester;
    tester.repetitionsPerRun = 2;
    tester.run(length, seed, 1e-6);
    return tester;
}

} // namespace

TEST(VecOpsTester, RandomInputsFollowTheSeedAndAreSharedByBothPrecisions)
{
    VecOpsTesterDouble d;
    d.length = 5;
    d.seed = 42;
    d.fillRandom(-1.0, 1.0);
    const aligned_vector<double> firstA = d.srcA, firstC = d.srcC;
    d.fillRandom(-1.0, 1.0);
    EXPECT_EQ(d.srcA, firstA);
    EXPECT_EQ(d.srcC, firstC);
    EXPECT_EQ(d.baseB, d.srcB);
    EXPECT_EQ(d.ippC, d.srcC);

    // Each value from two 32-bit outputs: lo + (hi - lo) (u1 + u2 2^32) 2^-64.
    std::mt19937 mt(42);
    const double u1 = mt(), u2 = mt();
    EXPECT_DOUBLE_EQ(firstA[0], -1.0 + 2.0 * (u1 + u2 * 4294967296.0) / 18446744073709551616.0);
    for (int i = 0; i < 2 * 4; ++i)
        mt();
    const double v1 = mt(), v2 = mt();
    EXPECT_DOUBLE_EQ(d.srcB[0], -1.0 + 2.0 * (v1 + v2 * 4294967296.0) / 18446744073709551616.0);

    VecOpsTesterFloat f;
    f.length = 5;
    f.seed = 42;
    f.fillRandom(-1.0, 1.0);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(f.srcB[i], float(d.srcB[i]));
}

TEST(VecOpsTester, RecordsEveryComparisonInOrderForEachPrecisionAndLength)
{
    struct Case
    {
        int length;
        size_t expected;
    } cases[] = {{77, 67}, {128, 67}, {512, 67}, {20, 67}, {19, 65}, {7, 65}};
    for (const Case& c : cases) {
        const VecOpsTesterFloat f = runShort<VecOpsTesterFloat>(c.length, 42);
        const VecOpsTesterDouble d = runShort<VecOpsTesterDouble>(c.length, 43);
        EXPECT_EQ(f.results.size(), c.expected) << c.length;
        EXPECT_EQ(d.results.size(), c.expected) << c.length;

        const std::vector<std::string> fn = names(f.results), dn = names(d.results);
        EXPECT_EQ(std::count(fn.begin(), fn.end(), "floats to short conversion"), 1);
        EXPECT_EQ(std::count(dn.begin(), dn.end(), "floats to short conversion"), 0);
        EXPECT_EQ(std::count(dn.begin(), dn.end(), "mean std dev"), 2);
        EXPECT_EQ(std::count(fn.begin(), fn.end(), "mean std dev"), 0);
        EXPECT_EQ(std::count_if(fn.begin(), fn.end(), [](const std::string& n) { return n.find("-lin") != n.npos || n.find("-rand") != n.npos; }),
                  21);
        const size_t first = c.length >= 20 ? 2 : 0;
        if (c.length >= 20) {
            EXPECT_EQ(fn[0], "move forward");
            EXPECT_EQ(fn[1], "move backward");
        }
        EXPECT_EQ(fn[first], "reverse in-place");
        EXPECT_EQ(fn[first + 2], "add constant inline");
        EXPECT_EQ(fn.back(), "short to float conversion");
        EXPECT_EQ(dn.back(), "mean std dev");
        EXPECT_EQ(dn[dn.size() - 3], "exp non-inline");
    }
}

TEST(VecOpsTester, DifferencesStayWithinEachPrecisionsRounding)
{
    for (int length : {77, 128, 512}) {
        for (const VecOpsTestResult& r : runShort<VecOpsTesterFloat>(length, 42).results) {
            EXPECT_TRUE(std::isfinite(r.maxErr)) << r.name;
            EXPECT_GE(r.plainMs, 0.0);
            EXPECT_GE(r.libraryMs, 0.0);
            if (r.name == "floats to short conversion") {
                EXPECT_LE(r.maxErr, 2.0) << length;
            } else {
                EXPECT_LT(r.maxErr, 1e-2) << r.name << " " << length; // cosh(8) is about 1490 in float
            }
            EXPECT_LE(r.avgErr, r.maxErr) << r.name;
        }
        for (const VecOpsTestResult& r : runShort<VecOpsTesterDouble>(length, 43).results) {
            EXPECT_LT(r.maxErr, 1e-9) << r.name << " " << length;
            EXPECT_LE(r.avgErr, r.maxErr) << r.name;
        }
    }
    // Both sides run the same swap loop.
    for (const VecOpsTestResult& r : runShort<VecOpsTesterFloat>(77, 42).results)
        if (r.name == "reverse in-place") {
            EXPECT_EQ(r.maxErr, 0.0);
        }
}

TEST(VecOpsTester, ExtremesOfLinearInputsAndOddLengthPowerSpectra)
{
    VecOpsTesterDouble t;
    t.length = 9;
    t.seed = 1;
    t.repetitions = 1;
    t.testMinMax();
    ASSERT_EQ(t.results.size(), 21u);
    for (const VecOpsTestResult& r : t.results)
        EXPECT_EQ(r.maxErr, 0.0) << r.name;
    // The last comparison, minMaxIndex-linReverse: min 0 at index 8, max 8 at index 0.
    EXPECT_EQ(t.results.back().name, "minMaxIndex-linReverse");
    EXPECT_EQ(t.baseB, (aligned_vector<double>{0, 8, 8, 0}));
    EXPECT_EQ(t.ippB, t.baseB);

    t.results.clear();
    t.fillLinear(true);
    t.compare("maxIndex-linForward", t.A,
              [&] {
                  int index = 0;
                  VecOps_Base::maxIndex(t.baseA.data(), 9, &t.baseB[0], &index);
                  t.baseB[1] = index;
              },
              [&] {
                  int index = 0;
                  VecOps_Ipp::maxIndex(t.ippA.data(), 9, &t.ippB[0], &index);
                  t.ippB[1] = index;
              },
              t.VecB, 2, t.VecB, 2);
    EXPECT_EQ(t.ippB, (aligned_vector<double>{8, 8}));

    t.results.clear();
    t.testPowerSpectrum();
    ASSERT_EQ(t.results.size(), 2u);
    EXPECT_EQ(t.baseB.size(), 4u); // (9 - 1) / 2 complex values
    EXPECT_LT(t.results[0].maxErr, 1e-12);
}

TEST(VecOpsTester, ShortConversionsRoundDifferentlyAndSaturate)
{
    const float in[] = {0.99999f, -1.0f, 0.5f, -0.25f, 1.0f};
    int16_t plain[5], library[5];
    VecOps_Base::convertFloatToShort(in, plain, 5);
    VecOps_Ipp::convertFloatToShort(in, library, 5);
    EXPECT_EQ(std::vector<int16_t>(plain, plain + 5), (std::vector<int16_t>{32766, -32767, 16383, -8191, 32767}));
    EXPECT_EQ(std::vector<int16_t>(library, library + 5), (std::vector<int16_t>{32767, -32768, 16384, -8192, 32767}));
    float back[5];
    VecOps_Ipp::convertShortToFloat(library, back, 5);
    EXPECT_EQ(back[2], 0.5f);
}

TEST(VecOpsTester, ReportAlignsNamesAndFormatsEachFigure)
{
    QString text;
    QTextStream out(&text);
    VecOpsTesterFloat::printResults({}, out);
    out.flush();
    EXPECT_TRUE(text.isEmpty());

    VecOpsTesterFloat::printResults({{"ab", 1.5, 0.5, 0.0, 0.0}, {"abcd", 1234.5678, 2.0, 1.25e-7, 3.5e-8}}, out);
    out.flush();
    EXPECT_EQ(text, "ab  : C:    1.500ms Vec:    0.500ms ( 3.00x ) maxErr: 0 avgErr: 0\n"
                    "abcd: C: 1234.568ms Vec:    2.000ms (617.28x ) maxErr: 1.25e-07 avgErr: 3.5e-08\n");
}
