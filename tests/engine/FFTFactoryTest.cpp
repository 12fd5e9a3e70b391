// The factories, implementation types and names, and the refusal of sizes without a transform.
#include "Engine/analysis/ComplexFFT_d.h"
#include "Engine/analysis/FFT_d.h"
#include "Engine/analysis/FFT_d_ipp.h"
#include "Engine/analysis/FFT_s.h"
#include "Engine/analysis/FFT_s_ipp.h"
#include "core/LoggerTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <complex>
#include <string>
#include <vector>

using LoggerTestSupport::LoggerFixture;

TEST(FFTFactory, TypesAboveThreeAndNegativeTypesGiveNone)
{
    for (int type : {-1, INT_MIN, 4, 5, 11, 12, 100}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(createFFT_s(1024, type, false), nullptr);
        EXPECT_EQ(createFFT_d(1024, type, false), nullptr);
        EXPECT_EQ(createComplexFFT_d(1024, type, false), nullptr);
    }
    // Types 0 .. 3 map to the hints fast, accurate, accurate, fast.
    const int hints[] = {1, 2, 2, 1};
    for (int type = 0; type <= 3; ++type) {
        SCOPED_TRACE(type);
        auto s = createFFT_s(64, type, false);
        auto d = createFFT_d(64, type, false);
        ASSERT_TRUE(s && d && createComplexFFT_d(64, type, false));
        EXPECT_EQ(static_cast<FFT_s_ipp&>(*s).getHint(), hints[type]);
        EXPECT_EQ(static_cast<FFT_d_ipp&>(*d).getHint(), hints[type]);
        EXPECT_EQ(s->getSize(), 64);
    }
}

TEST(FFTFactory, TypeNames)
{
    const struct
    {
        int type;
        const char* real;
        const char* realDouble;
        const char* complex;
    } rows[] = {
        {-1, "unknown fft type", "unknown fft type", "unknown complex fft type"},
        {0, "unknown fft type", "unknown fft type", "unknown complex fft type"},
        {1, "unknown fft type", "unknown fft type", "unknown complex fft type"},
        {2, "iA", "iA_d", "iA_c"},
        {3, "iF", "iF_d", "iF_c"},
        {4, "kR", "pF_d", "a1_c"},
        {5, "kH", "W_d", "unknown complex fft type"},
        {6, "kF", "unknown fft type", "unknown complex fft type"},
        {7, "a1", "unknown fft type", "unknown complex fft type"},
        {8, "a2", "unknown fft type", "unknown complex fft type"},
        {9, "pF", "unknown fft type", "unknown complex fft type"},
        {10, "i2A", "unknown fft type", "unknown complex fft type"},
        {11, "i2F", "unknown fft type", "unknown complex fft type"},
        {12, "unknown fft type", "unknown fft type", "unknown complex fft type"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.type);
        EXPECT_STREQ(fftTypeName(r.type), r.real);
        EXPECT_STREQ(fftTypeNameDouble(r.type), r.realDouble);
        EXPECT_STREQ(complexFftTypeName(r.type), r.complex);
    }
}

class FFTFactoryRefusal : public LoggerFixture
{
};

TEST_F(FFTFactoryRefusal, SizesWithoutATransformAreLoggedAndWriteNothing)
{
    openLog(3);
    // A negative size has no order; above 2^27 points N (and N + 2) would not fit an int.
    auto s = createFFT_s(1024, 0, false);
    auto d = createFFT_d(1024, 0, false);
    auto c = createComplexFFT_d(1000, 0, false);
    ASSERT_EQ(s->getSize(), 1024);
    for (int size : {-1, -1024, (1 << 27) + 1, INT_MAX}) {
        SCOPED_TRACE(size);
        s->init(size, false);
        d->init(size, false);
        c->init(size, false);
        EXPECT_EQ(s->getSize(), 0);
        EXPECT_EQ(d->getSize(), 0);
        EXPECT_EQ(c->getSize(), 0);

        // A transform without set-up is a no-op, not a crash.
        std::vector<float> inF(8, 1.0f), outF(8, -7.0f);
        s->forward(inF.data(), outF.data());
        s->inverse(inF.data(), outF.data());
        s->forwardMagnitude(inF.data(), outF.data());
        s->forwardMagnitudeInPlace(inF.data(), outF.data());
        EXPECT_EQ(outF, std::vector<float>(8, -7.0f));
        std::vector<double> inD(8, 1.0), outD(8, -7.0);
        d->forwardMagnitude(inD.data(), outD.data());
        EXPECT_EQ(outD, std::vector<double>(8, -7.0));
        std::vector<std::complex<double>> inC(8, 1.0), outC(8, -7.0);
        c->forward(inC.data(), outC.data());
        EXPECT_EQ(outC, std::vector<std::complex<double>>(8, -7.0));
    }
    // One line per refused size and class (none of the sizes is a power of two, so the complex
    // transform reports its DFT set-up).
    const QStringList lines = bodies();
    EXPECT_EQ(lines.count(QStringLiteral("(Error)   ippsFFTGetSize_R_32f returned status code: -6")), 4);
    EXPECT_EQ(lines.count(QStringLiteral("(Error)   ippsFFTGetSize_R_64f returned status code: -6")), 4);
    EXPECT_EQ(lines.count(QStringLiteral("(Error)   ippsDFTGetSize_C_64fc returned status code: -6")), 4);

    // A refused size does not spoil the object: it can be set up again.
    s->init(300, false);
    EXPECT_EQ(s->getSize(), 512);
    c->init(1 << 27, false);
    EXPECT_EQ(lines.count(QStringLiteral("(Error)   ippsFFTGetSize_C_64fc returned status code: -6")), 0);
    EXPECT_EQ(bodies().count(QStringLiteral("(Error)   ippsFFTGetSize_C_64fc returned status code: -6")), 1);
}
