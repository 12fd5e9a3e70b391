// Audio export speed of a long recording: 10 minutes of 48 kHz stereo 16-bit audio
// (EncodeBenchSource.h) through the export's own writer (AudioExportWriter, with the settings the
// Export Audio window stores) into FLAC (16 bits, level 5), MP3 (V0) and AAC (192 kbit/s in m4a,
// a temporary WAV file converted by ffmpeg), beside the same encodes by the command-line tools run
// alone on the same WAV file: "flac -5", "lame -V 0" and "ffmpeg -c:a aac -b:a 192k". Reported:
// the real-time factor (seconds of audio per second of wall time); bench/audio-export-bench.sh
// prints ours beside the tools' and their ratio.
//   lumarel_bench --benchmark_filter=AudioExport
#include "EncodeBenchSource.h"

#include "Engine/export/AudioExportOptions.h"
#include "Engine/export/AudioExportWriter.h"

#include <benchmark/benchmark.h>

#include <string>

namespace AudioExportBenchDetail {

using namespace EncodeBenchSource;

void exportOurs(benchmark::State& state, int format, const char* name)
{
    Source& s = source();
    if (!s.ok) {
        state.SkipWithError("no source file");
        return;
    }
    Options::AudioExportOptions record;
    record.format = format;
    record.bitDepth = 16;
    record.flacCompressionLevel = 5;
    record.mp3Quality = 1;
    record.lossyBitrateKbps = 192;
    for (auto _ : state) {
        WavReader reader(s.wav);
        if (!AudioExportWriter::write(reader, s.folder + name, frames, nullptr, &record, nullptr, {})) {
            state.SkipWithError("export failed");
            return;
        }
    }
    reportRealTime(state);
}

QString inFolder(const char* name)
{
    return QString::fromStdString(source().folder + name);
}

QString wav()
{
    return QString::fromStdString(source().wav);
}

} // namespace AudioExportBenchDetail

using namespace AudioExportBenchDetail;

static void BM_AudioExportFlacOurs(benchmark::State& state)
{
    exportOurs(state, 1, "ours.flac");
}
BENCHMARK(BM_AudioExportFlacOurs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

static void BM_AudioExportFlacTool(benchmark::State& state)
{
    runTool(state, "flac", {"-s", "-f", "-5", "-o", inFolder("tool.flac"), wav()});
}
BENCHMARK(BM_AudioExportFlacTool)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

static void BM_AudioExportMp3Ours(benchmark::State& state)
{
    exportOurs(state, 2, "ours.mp3");
}
BENCHMARK(BM_AudioExportMp3Ours)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

static void BM_AudioExportMp3Tool(benchmark::State& state)
{
    runTool(state, "lame", {"--quiet", "-V", "0", wav(), inFolder("tool.mp3")});
}
BENCHMARK(BM_AudioExportMp3Tool)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

static void BM_AudioExportAacOurs(benchmark::State& state)
{
    exportOurs(state, 4, "ours.m4a");
}
BENCHMARK(BM_AudioExportAacOurs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

static void BM_AudioExportAacTool(benchmark::State& state)
{
    runTool(state, "ffmpeg",
            {"-nostdin", "-v", "error", "-y", "-i", wav(), "-c:a", "aac", "-b:a", "192k", inFolder("tool.m4a")});
}
BENCHMARK(BM_AudioExportAacTool)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
