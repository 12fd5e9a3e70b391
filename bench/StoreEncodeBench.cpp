// The file store's own encoders on a long recording: 10 minutes of 48 kHz stereo 16-bit audio
// (EncodeBenchSource.h) read through a SoundFileReader, as a compressed save reads the document's
// WAV, and written to WAV (FileManager::writeWav, 16 bits) and Ogg Vorbis
// (FileManager::encodeWithSndfile at the default quality 0.6), each written beside its target and
// renamed into place as every save does. Beside them the reference tools on the same file, timed
// as whole processes: "sox" for the WAV copy and "ffmpeg -c:a libvorbis -q:a 6" for Ogg.
// Reported: the real-time factor (seconds of audio per second of wall time).
//   lumarel_bench --benchmark_filter=StoreEncode
#include "EncodeBenchSource.h"

#include "Engine/filestore/FileManager.h"
#include "Engine/filestore/SoundFile.h"
#include "Engine/filestore/SoundFileReader.h"

#include <benchmark/benchmark.h>

#include <string>

namespace StoreEncodeBenchDetail {

using namespace EncodeBenchSource;

enum class Target { Wav, Ogg };

void encodeOurs(benchmark::State& state, Target target)
{
    Source& s = source();
    if (!s.ok) {
        state.SkipWithError("no source file");
        return;
    }
    const std::string out = s.folder + (target == Target::Wav ? "ours.wav" : "ours.ogg");
    for (auto _ : state) {
        SoundFile file;
        file.open(s.wav, SFM_READ);
        SoundFileReader reader(&file);
        const bool ok = target == Target::Wav
                            ? FileManager::writeWav(out, reader, frames, nullptr, nullptr, 0)
                            : FileManager::encodeWithSndfile(out, reader, frames, true, nullptr, nullptr, 0.6, false);
        if (!ok) {
            state.SkipWithError("encode failed");
            return;
        }
    }
    reportRealTime(state);
}

} // namespace StoreEncodeBenchDetail

static void BM_StoreEncodeWavOurs(benchmark::State& state)
{
    StoreEncodeBenchDetail::encodeOurs(state, StoreEncodeBenchDetail::Target::Wav);
}
BENCHMARK(BM_StoreEncodeWavOurs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

static void BM_StoreEncodeWavSox(benchmark::State& state)
{
    using namespace EncodeBenchSource;
    Source& s = source();
    runTool(state, "sox", {QString::fromStdString(s.wav), "-b", "16", QString::fromStdString(s.folder + "sox.wav")});
}
BENCHMARK(BM_StoreEncodeWavSox)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

static void BM_StoreEncodeOggOurs(benchmark::State& state)
{
    StoreEncodeBenchDetail::encodeOurs(state, StoreEncodeBenchDetail::Target::Ogg);
}
BENCHMARK(BM_StoreEncodeOggOurs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

static void BM_StoreEncodeOggFFmpeg(benchmark::State& state)
{
    using namespace EncodeBenchSource;
    Source& s = source();
    runTool(state, "ffmpeg",
            {"-nostdin", "-v", "error", "-y", "-i", QString::fromStdString(s.wav), "-c:a", "libvorbis", "-q:a", "6",
             QString::fromStdString(s.folder + "ffmpeg.ogg")});
}
BENCHMARK(BM_StoreEncodeOggFFmpeg)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
