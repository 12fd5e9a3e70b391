// Note and axis conversions at the rate labelling and keyboard drawing need them: 10^6 frequencies
// per iteration, spread over the voice's range and beyond.
#include "Engine/settings/FrequencyConverter.h"
#include "Engine/settings/LinLogConverter.h"
#include "Engine/settings/NoteLabelFormat.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

namespace NoteConversionBench {

constexpr int kConversions = 1000000;

// kConversions frequencies from 20 Hz to 20 kHz, evenly spread on a log scale.
const std::vector<double>& frequencies()
{
    static const std::vector<double> values = [] {
        std::vector<double> v(kConversions);
        for (int i = 0; i < kConversions; ++i)
            v[std::size_t(i)] = 20.0 * std::exp2(10.0 * double(i) / kConversions);
        return v;
    }();
    return values;
}

void noteIndex(benchmark::State& state)
{
    const FrequencyConverter converter(440.0);
    const bool snap = state.range(0) != 0;
    const std::vector<double>& f = frequencies();
    for (auto _ : state) {
        long long sum = 0;
        for (double x : f)
            sum += converter.getNoteIndex(x, snap);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kConversions);
}
BENCHMARK(noteIndex)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void noteNameAndCents(benchmark::State& state)
{
    const FrequencyConverter converter(440.0);
    const std::vector<double>& f = frequencies();
    std::string name;
    for (auto _ : state) {
        long long sum = 0;
        for (double x : f) {
            float cents = 0.0f;
            sum += converter.getNoteAndCents(x, name, cents);
            sum += static_cast<long long>(name.size());
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kConversions);
}
BENCHMARK(noteNameAndCents)->Unit(benchmark::kMillisecond);

void noteLabel(benchmark::State& state)
{
    const std::vector<double>& f = frequencies();
    char buffer[noteLabelBufferSize];
    for (auto _ : state) {
        long long sum = 0;
        for (double x : f)
            sum += formatNoteLabel(true, true, true, 1, buffer, false, float(x), 0.0f, -1);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kConversions);
}
BENCHMARK(noteLabel)->Unit(benchmark::kMillisecond);

void frequencyToPixel(benchmark::State& state)
{
    LinLogConverter axis(16.0);
    axis.setScaleMode(int(state.range(0)), false);
    axis.setRange(true, 65.0, 4186.0);
    axis.setNumPixels(1000);
    const std::vector<double>& f = frequencies();
    for (auto _ : state) {
        double sum = 0.0;
        for (double x : f)
            sum += axis.frequencyToPixel(x);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kConversions);
}
BENCHMARK(frequencyToPixel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void pixelToFrequency(benchmark::State& state)
{
    LinLogConverter axis(16.0);
    axis.setScaleMode(int(state.range(0)), false);
    axis.setRange(true, 65.0, 4186.0);
    axis.setNumPixels(1000);
    for (auto _ : state) {
        double sum = 0.0;
        for (int i = 0; i < kConversions; ++i)
            sum += axis.pixelToFrequency(double(i % 1000) + 0.5);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kConversions);
}
BENCHMARK(pixelToFrequency)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void keyPixels(benchmark::State& state)
{
    const FrequencyConverter& converter = FrequencyConverter::getStandardInstance();
    LinLogConverter axis(16.0);
    axis.setRange(true, 65.0, 4186.0);
    axis.setNumPixels(1000);
    for (auto _ : state) {
        long long sum = 0;
        for (int i = 0; i < kConversions; ++i)
            sum += converter.getNotePixel(converter.getKeyPosition(i % FrequencyConverter::numNotes), axis);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kConversions);
}
BENCHMARK(keyPixels)->Unit(benchmark::kMillisecond);

} // namespace NoteConversionBench
