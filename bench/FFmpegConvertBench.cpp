// Decoding a 10-minute MP3 (48 kHz stereo, made with ffmpeg once per run) into a WAV file: through
// FFmpegProcessConverter::convertAudioFile (monitored run with progress parsing and the staged
// output) and by running the installed ffmpeg directly on the same input. The ratio of the two
// times is the converter's overhead. Reported: wall time and the real-time factor (audio seconds
// per wall second).
//   lumarel_bench --benchmark_filter=FFmpegDecodeMp3
#include "Engine/filestore/WaveViewLoadListener.h"
#include "Engine/media/FFmpegProcessConverter.h"
#include "core/IOFiles.h"
#include "core/IOTempFiles.h"

#include <benchmark/benchmark.h>

#include <QProcess>
#include <QString>

namespace FFmpegConvertBench_detail {

constexpr double mp3Seconds = 600.0;

// A listener that takes the progress as a progress dialog would, without showing anything.
class CountingListener : public WaveViewLoadListener
{
public:
    bool onLoadProgress(double) override
    {
        ++reports;
        return true;
    }
    int reports = 0;
};

// The scratch folder and the MP3 in it, made on first use and removed at exit.
struct Input
{
    QString folder = QString::fromStdString(IO::makeUniqueFolder(IO::privateTempPath().toStdString().c_str()));
    QString mp3 = folder + QStringLiteral("input.mp3");
    bool ok = false;

    Input()
    {
        QProcess p;
        p.setStandardInputFile(QProcess::nullDevice());
        p.start(QStringLiteral("/usr/bin/ffmpeg"),
                {"-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i",
                 QStringLiteral("sine=frequency=220:sample_rate=48000:duration=%1").arg(mp3Seconds), "-ac", "2",
                 "-c:a", "libmp3lame", "-b:a", "192k", mp3});
        ok = p.waitForFinished(600000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    ~Input() { IO::removeFolder(folder); }
};

const Input& input()
{
    static Input made;
    return made;
}

void BM_FFmpegDecodeMp3_Converter(benchmark::State& state)
{
    const Input& in = input();
    if (!in.ok) {
        state.SkipWithError("ffmpeg could not make the MP3");
        return;
    }
    const QString wav = in.folder + QStringLiteral("converter.wav");
    CountingListener listener;
    for (auto _ : state) {
        if (!FFmpegProcessConverter::convertAudioFile(in.mp3, wav, &listener, {}, mp3Seconds)) {
            state.SkipWithError("conversion failed");
            return;
        }
    }
    state.counters["realtime_x"] =
        benchmark::Counter(mp3Seconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["progress_reports"] = listener.reports;
}

void BM_FFmpegDecodeMp3_Direct(benchmark::State& state)
{
    const Input& in = input();
    if (!in.ok) {
        state.SkipWithError("ffmpeg could not make the MP3");
        return;
    }
    const QString wav = in.folder + QStringLiteral("direct.wav");
    for (auto _ : state) {
        QProcess p;
        p.setStandardInputFile(QProcess::nullDevice());
        p.start(QStringLiteral("/usr/bin/ffmpeg"), {"-nostdin", "-v", "error", "-y", "-i", in.mp3, wav});
        if (!p.waitForFinished(-1) || p.exitCode() != 0) {
            state.SkipWithError("ffmpeg failed");
            return;
        }
    }
    state.counters["realtime_x"] =
        benchmark::Counter(mp3Seconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace FFmpegConvertBench_detail

BENCHMARK(FFmpegConvertBench_detail::BM_FFmpegDecodeMp3_Converter)
    ->Name("FFmpegDecodeMp3/convertAudioFile")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK(FFmpegConvertBench_detail::BM_FFmpegDecodeMp3_Direct)
    ->Name("FFmpegDecodeMp3/ffmpegDirect")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
