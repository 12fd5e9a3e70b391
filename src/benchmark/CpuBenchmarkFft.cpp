// The FFT benchmarks: forward transform with power and round trip (forward, scaling, inverse) of
// the analysis' real FFT implementations, single and double precision, over the FFT test sound.
#include "Engine/analysis/FFT_d.h"
#include "Engine/analysis/FFT_s.h"
#include "benchmark/BenchmarkText.h"
#include "benchmark/CpuBenchmark.h"
#include "benchmark/SimpleAudioSource.h"
#include "platform/vector/VectorOps.h"

#include <algorithm>
#include <chrono>

namespace CpuBenchmarkFftDetail {

using Clock = std::chrono::steady_clock;

double elapsedMs(Clock::time_point t0, Clock::time_point t1)
{
    return double(std::chrono::duration_cast<std::chrono::nanoseconds>(t1 - t0).count()) / 1e6;
}

// The line printed instead of a time when the test sound is shorter than one transform: a time
// per transform would be a division by zero.
QString noTransformLine(const char* name, int size)
{
    return QString("%1: no transform ran (the test sound is shorter than %2 points)\n").arg(name).arg(size);
}

const char* floatName(int type)
{
    return fftTypeName(type);
}

const char* doubleName(int type)
{
    return fftTypeNameDouble(type);
}

// Runs `transform` on every block of `size` samples of the test sound, `size / 64` apart, and
// returns the milliseconds per transform; 0 after printing the no-transform line when the sound
// holds no whole block.
template <class Transform>
double timePerBlock(CpuBenchmark::Client* client, SimpleAudioSource* source, const char* name, int size, int& count,
                    Transform transform)
{
    count = 0;
    const int frames = source ? source->getFrameCount() : 0;
    const float* samples = source ? source->getSamples().data() : nullptr;
    const int hop = std::max(1, size / 64);
    const auto t0 = Clock::now();
    for (long long p = 0; p <= (long long)frames - size; p += hop) {
        transform(samples + p);
        ++count;
    }
    const auto t1 = Clock::now();
    if (count == 0) {
        client->print(noTransformLine(name, size));
        return 0.0;
    }
    return elapsedMs(t0, t1) / count;
}

} // namespace CpuBenchmarkFftDetail

using namespace CpuBenchmarkFftDetail;

int CpuBenchmark::doubleToFloatFftType(int type)
{
    switch (type) {
    case 2:
        return 2;
    case 3:
        return 3;
    case 4:
        return 9;
    default:
        return fftResultTypes;
    }
}

void CpuBenchmark::runFftBenchmark()
{
    runFft(false);
}

void CpuBenchmark::runFftDoubleBenchmark()
{
    runFft(true);
}

void CpuBenchmark::runFft(bool isDouble)
{
    if (!client)
        return;
    prepareTestSource(false);
    if (!client->keepRunning())
        return;
    std::vector<int>& types = isDouble ? fftDoubleTypes : fftTypes;
    types = isDouble ? std::vector<int>{3, 2} : std::vector<int>{3, 2, 7};
    if (!isDouble)
        fftResults.assign(fftResultTypes, std::vector<std::pair<double, double>>(fftResultSizes, {0.0, 0.0}));
    const int n = int(types.size());
    fftTable.resize(2 * n, fftSizeCount, false);
    fftTable.numberFormat = "0.00000";
    for (int j = 0; j < n; ++j) {
        const std::string name = isDouble ? doubleName(types[size_t(j)]) : floatName(types[size_t(j)]);
        fftTable.columnNames[size_t(1 + j)] = name + "-fwd";
        fftTable.columnNames[size_t(1 + n + j)] = name + "-rtrip";
    }
    for (int i = 0; i < fftSizeCount; ++i) {
        const int k = fftFirstLog2Size + i;
        const int size = 1 << k;
        fftTable.xValues[size_t(i)] = size;
        client->print(QString(isDouble ? "FFT_d Benchmark for %1 points: \n" : "FFT Benchmark for %1 points: \n")
                          .arg(size));
        for (int j = 0; j < n; ++j) {
            const int type = types[size_t(j)];
            int count = 0;
            const double forward = isDouble ? timeFftDouble(type, size, k) : timeFft(type, size, count);
            fftTable.series[size_t(j)][size_t(i)] = forward;
            if (!isDouble && type < fftResultTypes && k < fftResultSizes)
                fftResults[size_t(type)][size_t(k)].first = forward;
        }
        client->print(isDouble ? "Round-trip FFT_d: \n" : "Round-trip FFT: \n");
        for (int j = 0; j < n; ++j) {
            const int type = types[size_t(j)];
            int count = 0;
            const double forward = fftTable.series[size_t(j)][size_t(i)];
            const double roundTrip =
                isDouble ? timeFftDoubleRoundTrip(type, size, forward) : timeFftRoundTrip(type, size, count, forward);
            fftTable.series[size_t(n + j)][size_t(i)] = roundTrip;
            if (!isDouble && type < fftResultTypes && k < fftResultSizes)
                fftResults[size_t(type)][size_t(k)].second = roundTrip;
        }
        client->print("\n");
        if (!client->keepRunning())
            break;
    }
}

double CpuBenchmark::timeFft(int type, int size, int& count)
{
    aligned_vector<float> magnitudes(size_t(size) + 2);
    std::unique_ptr<FFT_s> fft = createFFT_s(size, type, false);
    if (!fft) {
        client->print(QString("%1: not available\n").arg(floatName(type)));
        return 0.0;
    }
    const double ms = timePerBlock(client, testSource.get(), floatName(type), size, count,
                                   [&](const float* block) { fft->forwardMagnitude(block, magnitudes.data()); });
    if (count == 0)
        return 0.0;
    client->print(QString("%1: %2 ms / FFT\n").arg(floatName(type), BenchmarkText::general(ms)));
    return ms;
}

double CpuBenchmark::timeFftRoundTrip(int type, int size, int& count, double forwardMs)
{
    aligned_vector<float> spectrum(size_t(size) + 2);
    aligned_vector<float> output(static_cast<size_t>(size));
    std::unique_ptr<FFT_s> fft = createFFT_s(size, type, false);
    if (!fft) {
        client->print(QString("%1: not available\n").arg(floatName(type)));
        return 0.0;
    }
    const float scale = 1.0f / float(size);
    const double ms = timePerBlock(client, testSource.get(), floatName(type), size, count, [&](const float* block) {
        fft->forward(block, spectrum.data());
        vec::mulC(spectrum.data(), scale, size + 2);
        fft->inverse(spectrum.data(), output.data());
    });
    if (count == 0)
        return 0.0;
    const double ratio = forwardMs > 0.0 ? ms / forwardMs : 0.0;
    client->print(QString("%1: %2 ms / round-trip (ratio %3x)\n").arg(floatName(type), BenchmarkText::general(ms), BenchmarkText::general(ratio)));
    return ms;
}

double CpuBenchmark::timeFftDouble(int type, int size, int log2Size)
{
    aligned_vector<double> input(static_cast<size_t>(size));
    aligned_vector<double> output(size_t(size) + 2);
    std::unique_ptr<FFT_d> fft = createFFT_d(size, type, false);
    if (!fft) {
        client->print(QString("%1: not available\n").arg(doubleName(type)));
        return 0.0;
    }
    int count = 0;
    const double ms = timePerBlock(client, testSource.get(), doubleName(type), size, count, [&](const float* block) {
        vec::convert(block, input.data(), size);
        fft->forwardMagnitude(input.data(), output.data());
    });
    if (count == 0)
        return 0.0;
    QString comparison;
    const int f = doubleToFloatFftType(type);
    if (f < int(fftResults.size()) && log2Size >= 0 && log2Size < fftResultSizes
        && log2Size < int(fftResults[size_t(f)].size()) && fftResults[size_t(f)][size_t(log2Size)].first > 0.0)
        comparison = QString("(%1x float)").arg(BenchmarkText::general(ms / fftResults[size_t(f)][size_t(log2Size)].first));
    client->print(QString("%1: %2 ms / FFT %3\n").arg(doubleName(type), BenchmarkText::general(ms), comparison));
    return ms;
}

double CpuBenchmark::timeFftDoubleRoundTrip(int type, int size, double forwardMs)
{
    aligned_vector<double> spectrum(size_t(size) + 2);
    aligned_vector<double> input(static_cast<size_t>(size));
    aligned_vector<double> output(static_cast<size_t>(size));
    std::unique_ptr<FFT_d> fft = createFFT_d(size, type, false);
    if (!fft) {
        client->print(QString("%1: not available\n").arg(doubleName(type)));
        return 0.0;
    }
    int count = 0;
    const double scale = 1.0 / double(size);
    const double ms = timePerBlock(client, testSource.get(), doubleName(type), size, count, [&](const float* block) {
        vec::convert(block, input.data(), size);
        fft->forward(input.data(), spectrum.data());
        vec::mulC(spectrum.data(), scale, size + 2);
        fft->inverse(spectrum.data(), output.data());
    });
    if (count == 0)
        return 0.0;
    const double ratio = forwardMs > 0.0 ? ms / forwardMs : 0.0;
    client->print(QString("%1: %2 ms / round-trip (ratio %3x)\n").arg(doubleName(type), BenchmarkText::general(ms), BenchmarkText::general(ratio)));
    return ms;
}
