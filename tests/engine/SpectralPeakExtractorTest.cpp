// Gaussian smoothing with mirrored ends and the peak scan of a spectrum column: the kernel, the
// ends, the scan's plateau and band rules, the output of findPeaks (its count bounded by the room
// the column has), and the frequency analyzer's hook with an extractor attached.
#include "Engine/analysis/AnalyzerColumnContext.h"
#include "Engine/analysis/FrequencyAnalyzer.h"
#include "Engine/analysis/FrequencyRowMap.h"
#include "Engine/analysis/GaussFilter.h"
#include "Engine/analysis/SpectralPeakExtractor.h"
#include "Engine/analysis/WindowFunction.h"
#include "Engine/settings/AnalyzerData.h"
#include "Engine/settings/LinLogConverter.h"
#include "common/TestMain.h"

#include <QFile>
#include <QTextStream>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <numeric>
#include <vector>

namespace SpectralPeakExtractorTests {

FFTPointsBase gridOf(int bins, double binWidth)
{
    FFTPointsBase g;
    g.halfPoints = bins;
    g.binWidth = binWidth;
    g.binsPerHz = 1.0 / binWidth;
    return g;
}

// The smoothing written out: each value the kernel-weighted sum centred on it, indices outside
// the sequence mirrored about its first and last sample.
std::vector<double> mirroredReference(const std::vector<double>& x, const aligned_vector<double>& k)
{
    const int n = int(x.size());
    const int h = int(k.size()) / 2;
    std::vector<double> out(x.size());
    for (int j = 0; j < n; ++j) {
        double acc = 0.0;
        for (int i = -h; i <= h; ++i) {
            int m = j + i;
            if (m < 0)
                m = -m;
            if (m >= n)
                m = 2 * (n - 1) - m;
            acc += k[size_t(i + h)] * x[size_t(m)];
        }
        out[size_t(j)] = acc;
    }
    return out;
}

TEST(GaussFilter, KernelSizeAndShape)
{
    GaussFilter f;
    f.setup(0, 1.0);
    ASSERT_EQ(f.getSize(), 7) << "2 * ceil(3 sigma) + 1";
    const aligned_vector<double>& k = f.getKernel();
    ASSERT_EQ(k.size(), 7u);
    EXPECT_NEAR(std::accumulate(k.begin(), k.end(), 0.0), 1.0, 1e-15);
    EXPECT_NEAR(k[3] / k[4], std::exp(0.5), 1e-12) << "a Gaussian of sigma 1 around tap 3";
    EXPECT_DOUBLE_EQ(k[2], k[4]);
    f.setup(6, 1.0);
    EXPECT_EQ(f.getSize(), 7) << "an even size is made odd";
    f.setup(0, 2.5);
    EXPECT_EQ(f.getSize(), 17);
    f.setup(0, 0.0);
    EXPECT_TRUE(f.getKernel().empty()) << "no width, no smoothing";
}

TEST(GaussFilter, MirroredEndsAndShortSequences)
{
    GaussFilter f;
    f.setup(0, 1.0); // 7 taps
    aligned_vector<double> scratch;
    aligned_vector<double> out;
    // 5 values are fewer than the 6 the mirrored ends need: copied unchanged.
    const std::vector<double> five = {1, 5, 2, 8, 3};
    f.apply(five.data(), 5, scratch, out);
    EXPECT_EQ(std::vector<double>(out.begin(), out.end()), five);
    // 6 values and more are smoothed with both ends mirrored.
    for (int n : {6, 7, 13, 40}) {
        std::vector<double> x(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            x[size_t(i)] = std::sin(0.7 * i) * 10.0 + i;
        f.apply(x.data(), n, scratch, out);
        const std::vector<double> want = mirroredReference(x, f.getKernel());
        ASSERT_EQ(out.size(), size_t(n));
        for (int i = 0; i < n; ++i)
            EXPECT_NEAR(out[size_t(i)], want[size_t(i)], 1e-12) << "n " << n << " at " << i;
        // The float form: the same within float rounding.
        std::vector<float> xf(x.begin(), x.end());
        aligned_vector<float> sf;
        aligned_vector<float> of;
        f.apply(xf.data(), n, sf, of);
        for (int i = 0; i < n; ++i)
            EXPECT_NEAR(of[size_t(i)], want[size_t(i)], 1e-4) << "float, n " << n << " at " << i;
    }
}

TEST(GaussFilter, SmoothsARealSpectrumAsScipyDoes)
{
    // A level spectrum of the shared vibrato signal and scipy.ndimage.correlate1d's smoothing of it
    // with the same kernel in mode "mirror" (tests/fixtures/spectra/make_gauss_fixture.py).
    QFile file(TestEnv::fixture(QStringLiteral("spectra/gauss-mirror.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&file);
    std::vector<double> sigmas;
    for (int i = 0; i < 2; ++i) {
        const QStringList head = in.readLine().split(' ');
        ASSERT_EQ(head.size(), 4);
        sigmas.push_back(head[1].toDouble());
    }
    std::vector<float> level;
    std::vector<std::vector<double>> scipy(sigmas.size());
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().split(' ', Qt::SkipEmptyParts);
        if (fields.size() != int(sigmas.size()) + 1)
            continue;
        level.push_back(fields[0].toFloat());
        for (size_t j = 0; j < sigmas.size(); ++j)
            scipy[j].push_back(fields[int(j) + 1].toDouble());
    }
    ASSERT_EQ(level.size(), 2048u);
    const std::vector<double> levelDouble(level.begin(), level.end());
    for (size_t j = 0; j < sigmas.size(); ++j) {
        GaussFilter f;
        f.setup(0, sigmas[j]);
        aligned_vector<double> scratch;
        aligned_vector<double> out;
        f.apply(levelDouble.data(), int(levelDouble.size()), scratch, out);
        aligned_vector<float> scratchFloat;
        aligned_vector<float> outFloat;
        f.apply(level.data(), int(level.size()), scratchFloat, outFloat);
        double worstDouble = 0.0;
        double worstFloat = 0.0;
        for (size_t i = 0; i < level.size(); ++i) {
            worstDouble = std::max(worstDouble, std::fabs(out[i] - scipy[j][i]));
            worstFloat = std::max(worstFloat, std::fabs(outFloat[i] - scipy[j][i]));
        }
        // Levels of -100 .. 0 dB: double sums differ only in their order (1e-12 dB); the float
        // form rounds kernel, values and result to 24 bits (2^-24 of 128 dB is 8e-6 dB).
        EXPECT_LT(worstDouble, 1e-11) << "sigma " << sigmas[j];
        EXPECT_LT(worstFloat, 3e-5) << "sigma " << sigmas[j];
    }
}

TEST(SpectralPeakScan, PlateausBandsAndOrder)
{
    const FFTPointsBase grid = gridOf(20, 10.0);
    //                            0    1    2    3    4    5    6    7    8    9   10   11   12   13
    const std::vector<float> v = {-90, -70, -40, -40, -70, -75, -20, -75, -95, -50, -30, -60, -99, -99,
                                  -10, -50, -99, -99, -99, -99};
    std::vector<SpectralPeak> peaks;
    listPeaks(v.data(), grid, 1, 19, 0, peaks, -85.0f, 0.0f, 1000.0f);
    ASSERT_EQ(peaks.size(), 4u);
    EXPECT_EQ(peaks[0].first, float((14 + (-99.0 + 50.0) / (2 * (-99.0 - 50.0 + 20.0))) * 10.0)) << "loudest first, refined";
    EXPECT_EQ(peaks[1].first, 60.0f) << "a symmetric peak keeps its bin";
    // The plateau at 2..3 reports its last bin, refined from there: a = b = -40, c = -70.
    EXPECT_NEAR(peaks[3].first, (3 + 30.0 / (2 * -30.0)) * 10.0, 1e-4);
    EXPECT_NEAR(peaks[2].first, (10 + (-50.0 + 60.0) / (2 * (-50.0 - 60.0 + 60.0))) * 10.0, 1e-4);

    // Outside the band: dropped before the count applies.
    peaks.clear();
    listPeaks(v.data(), grid, 1, 19, 2, peaks, -85.0f, 50.0f, 120.0f);
    ASSERT_EQ(peaks.size(), 2u);
    EXPECT_EQ(peaks[0].first, 60.0f);
    EXPECT_NEAR(peaks[1].first, 99.0f, 1e-3f);
    // Nothing above the minimum level: nothing.
    peaks.clear();
    listPeaks(v.data(), grid, 1, 19, 0, peaks, 0.0f, 0.0f, 1000.0f);
    EXPECT_TRUE(peaks.empty());
}

TEST(SpectralPeakExtractor, WritesExactlyTheRoomItHasZeroFilled)
{
    const int bins = 128;
    const FFTPointsBase grid = gridOf(bins, 10.0);
    SpectralPeakExtractor extractor(grid, [](double dB) { return float(dB); }, [](float level) { return level + 1000.0f; });
    Options::AnalyzerData settings;
    settings.numSpectrogramPeaks = 3;
    settings.minPeakIntensity = -60.0;
    settings.minPeakFrequency = 0.0;
    settings.maxPeakFrequency = 10000.0;
    extractor.configure(settings);

    std::vector<float> spectrum(size_t(bins), -90.0f);
    spectrum[20] = -10.0f;
    spectrum[50] = -30.0f; // two peaks only
    constexpr float sentinel = -12345.0f;
    std::vector<float> out(9, sentinel);
    extractor.findPeaks(spectrum.data(), bins, 0, out.data(), 4);
    EXPECT_EQ(out[0], 200.0f);
    EXPECT_EQ(out[1], 990.0f) << "levels through the output conversion";
    EXPECT_EQ(out[2], 500.0f);
    EXPECT_EQ(out[3], 970.0f);
    EXPECT_EQ(out[4], 0.0f);
    EXPECT_EQ(out[5], 0.0f) << "the third pair, not found, is zero";
    EXPECT_EQ(out[6], sentinel) << "maxPeaks pairs, no more";

    // The count raised in the settings after the store reserved room for one pair: one pair.
    settings.numSpectrogramPeaks = 4;
    extractor.configure(settings);
    std::fill(out.begin(), out.end(), sentinel);
    extractor.findPeaks(spectrum.data(), bins, 0, out.data(), 1);
    EXPECT_EQ(out[0], 200.0f);
    EXPECT_EQ(out[2], sentinel) << "nothing past the column's room";

    // Fewer than 64 values: the output is left alone.
    std::fill(out.begin(), out.end(), sentinel);
    extractor.findPeaks(spectrum.data(), 63, 0, out.data(), 4);
    EXPECT_EQ(out[0], sentinel);
}

TEST(SpectralPeakExtractor, SmoothingMergesAClusterIntoOnePeak)
{
    const int bins = 256;
    const FFTPointsBase grid = gridOf(bins, 5.0);
    SpectralPeakExtractor extractor(grid, [](double dB) { return float(dB); }, [](float level) { return level; });
    Options::AnalyzerData settings;
    settings.numSpectrogramPeaks = 4;
    settings.minPeakIntensity = -200.0;
    settings.minPeakFrequency = 0.0;
    settings.maxPeakFrequency = 10000.0;
    settings.smoothedCurveRadiusPercent = 15.0; // sigma 3 bins at 5 Hz per bin
    std::vector<float> spectrum(size_t(bins), 0.0f);
    for (int b : {98, 100, 102})
        spectrum[size_t(b)] = 1.0f;
    std::vector<float> out(8, 0.0f);
    extractor.configure(settings);
    extractor.findPeaks(spectrum.data(), bins, 0, out.data(), 4);
    EXPECT_EQ(out[0], 490.0f) << "unsmoothed: the three lines are peaks of their own";
    EXPECT_EQ(out[2], 500.0f);
    EXPECT_EQ(out[4], 510.0f);
    settings.useSmoothedCurvesForPeaks = true;
    extractor.configure(settings);
    extractor.findPeaks(spectrum.data(), bins, 0, out.data(), 4);
    EXPECT_NEAR(out[0], 500.0f, 0.01f) << "smoothed: one peak at the centre";
    EXPECT_EQ(out[2], 0.0f);
}

TEST(SpectralPeakExtractor, TheAnalyzerFillsTheColumnsExtraValues)
{
    const double rate = 44100.0;
    const int points = 4096;
    LinLogConverter axis(1.0);
    axis.setScaleMode(LinLogConverter::logarithmicMode, false);
    axis.setRange(false, 16.0, 4186.0);
    axis.setNumPixels(300);
    FrequencyRowMap map;
    map.setup(300, points / 2, rate, axis, 0, 4); // room for two pairs
    FrequencyAnalyzer analyzer;
    analyzer.init(points, points, WindowFunction::BlackmanNuttall, rate, 0.0);
    SpectralPeakExtractor extractor(analyzer, [](double dB) { return float(std::pow(10.0, dB / 10.0)); },
                                    [](float power) { return float(10.0 * std::log10(power)); });
    Options::AnalyzerData settings;
    settings.numSpectrogramPeaks = 3; // more than the room
    settings.minPeakIntensity = -200.0;
    extractor.configure(settings);

    // Two sines between bins: 440 Hz loud, 1234.5 Hz 20 dB softer.
    std::vector<float> x(static_cast<size_t>(points));
    for (int n = 0; n < points; ++n)
        x[size_t(n)] = float(std::sin(2 * std::numbers::pi * 440.0 * n / rate) + 0.1 * std::sin(2 * std::numbers::pi * 1234.5 * n / rate));
    std::vector<float> column(size_t(map.getPointCount()));
    std::vector<float> extra(5, -7.0f);
    AnalyzerColumnContext context;
    context.rowMap = &map;
    context.peakExtractor = &extractor;
    context.extra = extra.data();
    context.window = FrameRange(1000, 1000 + points);
    analyzer.analyze(x.data(), column.data(), context);
    // Parabolic refinement of a Blackman-Nuttall main lobe: within a fifth of a bin (2 Hz).
    EXPECT_NEAR(extra[0], 440.0, 2.0);
    EXPECT_NEAR(extra[2], 1234.5, 2.0);
    EXPECT_NEAR(extra[1] - extra[3], 20.0, 0.5);
    EXPECT_EQ(extra[4], -7.0f) << "two pairs of room, not three";

    // Without extra room the extractor is not asked.
    FrequencyRowMap plain;
    plain.setup(300, points / 2, rate, axis, 0, 0);
    context.rowMap = &plain;
    std::fill(extra.begin(), extra.end(), -7.0f);
    analyzer.analyze(x.data(), column.data(), context);
    EXPECT_EQ(extra[0], -7.0f);
}

} // namespace SpectralPeakExtractorTests
