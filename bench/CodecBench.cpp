// Encoding speed of a long recording: 10 minutes of 48 kHz stereo 16-bit audio (EncodeBenchSource.h)
// from a WAV file into FLAC (level 5, 16 bits, as a save does) and MP3 (V0, the export's default; fed in blocks of 163,840 frames as the file store does),
// beside the reference command-line tools on the same WAV file ("flac -5", "lame -V 0"), timed as
// whole processes. Reported: the real-time factor (seconds of audio per second of wall time).
//   lumarel_bench --benchmark_filter=Encode
#include "EncodeBenchSource.h"

#include "Engine/filestore/FlacCodec.h"
#include "Engine/filestore/LameLibrary.h"
#include "Engine/filestore/Mp3Writer.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace EncodeBenchSource;

static void BM_EncodeFlacOurs(benchmark::State& state)
{
    Source& s = source();
    if (!s.ok) {
        state.SkipWithError("no source file");
        return;
    }
    for (auto _ : state) {
        WavReader reader(s.wav);
        if (!encodeFlac(s.folder + "ours.flac", reader, frames, nullptr, nullptr, 0, -1)) {
            state.SkipWithError("encode failed");
            return;
        }
    }
    reportRealTime(state);
}
BENCHMARK(BM_EncodeFlacOurs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

static void BM_EncodeFlacTool(benchmark::State& state)
{
    Source& s = source();
    runTool(state, "flac",
            {"-s", "-f", "-5", "-o", QString::fromStdString(s.folder + "tool.flac"), QString::fromStdString(s.wav)});
}
BENCHMARK(BM_EncodeFlacTool)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

static void BM_EncodeMp3Ours(benchmark::State& state)
{
    Source& s = source();
    if (!s.ok || !ensureLameLoaded()) {
        state.SkipWithError("no source file or no LAME");
        return;
    }
    constexpr int64_t block = 163840;
    std::vector<int16_t> pcm(size_t(block) * channels);
    for (auto _ : state) {
        WavReader reader(s.wav);
        reader.setScaleFloatToIntRead(true);
        reader.rewind();
        Mp3Writer writer(QString::fromStdString(s.folder + "ours.mp3"), Mp3Writer::Quality{1}, rate, channels);
        bool ok = true;
        for (int64_t done = 0; ok && done < frames; done += block) {
            const int64_t n = reader.readShort(pcm.data(), std::min(block, frames - done));
            ok = n > 0 && writer.write(pcm.data(), int(n * channels * 2));
        }
        if (!ok || !writer.finish()) {
            state.SkipWithError("encode failed");
            return;
        }
    }
    reportRealTime(state);
}
BENCHMARK(BM_EncodeMp3Ours)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

static void BM_EncodeMp3Tool(benchmark::State& state)
{
    Source& s = source();
    runTool(state, "lame",
            {"--quiet", "-V", "0", QString::fromStdString(s.wav), QString::fromStdString(s.folder + "tool.mp3")});
}
BENCHMARK(BM_EncodeMp3Tool)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
