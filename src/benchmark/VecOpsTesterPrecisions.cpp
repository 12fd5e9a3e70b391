// The tests of one precision only.
#include "Engine/generator/RandomGenerator.h"
#include "benchmark/VecOpsTesterDouble.h"
#include "benchmark/VecOpsTesterFloat.h"

#include <chrono>
#include <memory>

void VecOpsTesterFloat::testConvertFloatToShort()
{
    announce("testConvertFloatToShort");
    const int N = length;
    fillRandom(-1.0, 1.0);
    baseShorts.resize(size_t(N));
    ippShorts.resize(size_t(N));
    using Clock = std::chrono::steady_clock;
    const auto ms = [](Clock::time_point a, Clock::time_point b) {
        return double(std::chrono::duration_cast<std::chrono::nanoseconds>(b - a).count()) / 1e6;
    };
    // Timed as compare does, but the results are 16-bit vectors.
    auto t0 = Clock::now();
    for (int32_t r = 0; r < repetitions; ++r) {
        restore(false, A, None, 0);
        VecOps_Base::convertFloatToShort(baseA.data(), baseShorts.data(), N);
    }
    auto t1 = Clock::now();
    restore(true, A, None, 0);
    auto t2 = Clock::now();
    for (int32_t r = 0; r < repetitions; ++r) {
        restore(true, A, None, 0);
        VecOps_Ipp::convertFloatToShort(ippA.data(), ippShorts.data(), N);
    }
    auto t3 = Clock::now();
    recordResult("floats to short conversion", baseShorts, ippShorts, ms(t0, t1), ms(t2, t3), size_t(N));

    compare("short to float conversion", A | B, [&] { VecOps_Base::convertShortToFloat(baseShorts.data(), baseB.data(), N); },
            [&] { VecOps_Ipp::convertShortToFloat(ippShorts.data(), ippB.data(), N); }, VecB, N);
}

void VecOpsTesterDouble::testMeanStdDev()
{
    announce("testMeanStdDev");
    const int N = length;
    srcA.assign(2, -1.0);
    struct Pass
    {
        double mean, deviation;
    };
    for (const Pass& pass : {Pass{0.0, 1.0}, Pass{1.0, 0.2}}) {
        srcB.resize(size_t(N));
        {
            std::unique_ptr<RandomGenerator> generator =
                RandomGenerator::create(static_cast<uint32_t>(seed), 2, pass.mean, pass.deviation);
            generator->fillDouble(srcB.data(), N);
        }
        compare("mean std dev", A, [&] { VecOps_Base::meanStdDev(srcB.data(), N, &baseA[0], &baseA[1]); },
                [&] { VecOps_Ipp::meanStdDev(srcB.data(), N, &ippA[0], &ippA[1]); }, VecA, 2);
    }
}
