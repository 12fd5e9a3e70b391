// Encoding speed of a long recording: 10 minutes of 48 kHz stereo 16-bit audio (a voice-like tone
// with vibrato, harmonics and a little noise) from a WAV file into FLAC (level 5, 16 bits, as a save
// does) and MP3 (V0, the export's default; fed in blocks of 163,840 frames as the file store does),
// beside the reference command-line tools on the same WAV file ("flac -5", "lame -V 0"), timed as
// whole processes. Reported: the real-time factor (seconds of audio per second of wall time).
//   lumarel_bench --benchmark_filter=Encode
#include "Engine/filestore/FileManagerReader.h"
#include "Engine/filestore/FlacCodec.h"
#include "Engine/filestore/LameLibrary.h"
#include "Engine/filestore/Mp3Writer.h"
#include "Engine/filestore/SoundFile.h"
#include "core/IOFiles.h"
#include "core/IOTempFiles.h"

#include <benchmark/benchmark.h>

#include <QProcess>
#include <QStandardPaths>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace CodecBenchDetail {

constexpr int rate = 48000;
constexpr int channels = 2;
constexpr int64_t seconds = 600;
constexpr int64_t frames = seconds * rate;

// The source WAV file, written once per run into a private scratch folder.
struct Source
{
    std::string folder = IO::makeUniqueFolder(IO::privateTempPath().toStdString().c_str());
    std::string wav = folder + "source.wav";
    bool ok = false;

    Source()
    {
        SoundFile file;
        file.info.samplerate = rate;
        file.info.channels = channels;
        file.info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        if (!file.open(wav, SFM_WRITE))
            return;
        std::mt19937 random(1);
        std::normal_distribution<float> noise(0.0f, 0.003f);
        std::vector<float> block(static_cast<size_t>(rate) * channels);
        double phase = 0.0;
        for (int64_t done = 0; done < frames; done += rate) {
            for (int i = 0; i < rate; ++i) {
                const double t = double(done + i) / rate;
                phase += 2.0 * M_PI * 220.0 * (1.0 + 0.01 * std::sin(2.0 * M_PI * 5.5 * t)) / rate;
                const double voice = 0.3 * std::sin(phase) + 0.12 * std::sin(2 * phase) + 0.06 * std::sin(3 * phase) +
                                     0.03 * std::sin(5 * phase);
                block[size_t(i) * 2] = float(voice) + noise(random);
                block[size_t(i) * 2 + 1] = float(0.8 * voice) + noise(random);
            }
            file.writef_float(block.data(), rate);
        }
        ok = file.close(true) == 0;
    }
    ~Source() { IO::removeFolder(folder); }
};

Source& source()
{
    static Source instance;
    return instance;
}

// The encoders' view of the WAV file.
class WavReader : public FileManagerReader
{
public:
    explicit WavReader(const std::string& path) { file.open(path, SFM_READ); }
    int getSampleRate() override { return file.info.samplerate; }
    int getChannelCount() override { return file.info.channels; }
    int getBitDepth() override { return 16; }
    void setScaleFloatToIntRead(bool scale) override { file.setScaleFloatToIntRead(scale); }
    void rewind() override { sf_seek(file.handle, 0, SEEK_SET); }
    int64_t readFloat(float* destination, int64_t count) override { return file.readf_float(destination, count); }
    int64_t readShort(int16_t* destination, int64_t count) override { return file.readf_short(destination, count); }

private:
    SoundFile file;
};

void reportRealTime(benchmark::State& state)
{
    state.counters["realtime_x"] =
        benchmark::Counter(double(seconds) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void runTool(benchmark::State& state, const QString& program, const QStringList& arguments)
{
    if (QStandardPaths::findExecutable(program).isEmpty()) {
        state.SkipWithError("tool not installed");
        return;
    }
    for (auto _ : state) {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(-1) || process.exitCode() != 0) {
            state.SkipWithError("tool failed");
            return;
        }
    }
    reportRealTime(state);
}

} // namespace CodecBenchDetail

using namespace CodecBenchDetail;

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
