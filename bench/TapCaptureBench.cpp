// CPU time of the output tap's capture per minute of audio, beside parec recording the same tap
// monitor at the same time and format (48 kHz mono float). A pacat child plays a tone that the
// system tap moves onto its sink. CPU: this process's user + system time over the run (its other
// threads idle) and parec's from /proc. Needs the test sound server (a shell that sourced
// scripts/test-services.sh); skips without it. Seconds: LUMAREL_TAP_SECONDS (default 60).
#include "Engine/audio/CoreAudioTapRecorder.h"
#include "Engine/audio/DeviceInfoCoreAudioTap.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/RecorderClient.h"
#include "Engine/filestore/RecordingFormat.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtGlobal>

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

namespace TapCaptureBench {

class NullClient final : public RecorderClient
{
public:
    NullClient() { format.set(48000, RecordingFormat::BitDepthFloat32, 1, 0); }
    void onRecordedData(const char*, unsigned byteCount, double) override { bytes += byteCount; }
    RecordingFormat* getRecordingFormat() override { return &format; }
    RecordingFormat format;
    std::atomic<uint64_t> bytes{0};
};

double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + 1e-6 * double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

double childCpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0.0;
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0.0;
    return (fields[11].toDouble() + fields[12].toDouble()) / double(sysconf(_SC_CLK_TCK));
}

void BM_TapCaptureCpuBesideParec(benchmark::State& state)
{
    if (qEnvironmentVariableIsEmpty("PULSE_SERVER") || !CoreAudioTapRecorder::isSupported()) {
        state.SkipWithError("no sound server (PULSE_SERVER unset)");
        return;
    }
    const int seconds = qEnvironmentVariableIsSet("LUMAREL_TAP_SECONDS") ? qEnvironmentVariableIntValue("LUMAREL_TAP_SECONDS") : 60;
    const QString tone = QDir::tempPath() + QStringLiteral("/lumarel-tap-bench-%1.raw").arg(getpid());
    {
        std::vector<float> samples(static_cast<size_t>(48000) * static_cast<size_t>(seconds + 10));
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<float>(0.2 * std::sin(2.0 * M_PI * 1000.0 * double(i) / 48000.0));
        QFile file(tone);
        file.open(QIODevice::WriteOnly);
        file.write(reinterpret_cast<const char*>(samples.data()), qint64(samples.size() * sizeof(float)));
    }
    for (auto _ : state) {
        QProcess player;
        player.start("pacat", {"--raw", "--format=float32le", "--rate=48000", "--channels=1", tone});
        player.waitForStarted(5000);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));

        DeviceOptionsManager options;
        options.inputDevices.push_back(new DeviceInfoCoreAudioTap("tap", "", 48000));
        options.selectedInput = 0;
        CoreAudioTapRecorder recorder(&options);
        recorder.setQuiet(true);
        NullClient client;
        recorder.setClient(&client);
        if (!recorder.start()) {
            state.SkipWithError("the tap did not start");
            return;
        }
        QProcess list;
        list.start("pactl", {"list", "short", "sinks"});
        list.waitForFinished(5000);
        QString sink;
        for (const QByteArray& line : list.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> fields = line.split('\t');
            if (fields.size() > 1 && fields[1].startsWith(QStringLiteral("lumarel_tap_%1_").arg(getpid()).toUtf8()))
                sink = QString::fromUtf8(fields[1]);
        }
        QProcess parec;
        parec.start("parec", {"-d", sink + ".monitor", "--raw", "--format=float32le", "--rate=48000", "--channels=1",
                              "--latency-msec=20", "/dev/null"});
        parec.waitForStarted(5000);

        const double tapStart = processCpuSeconds();
        const double parecStart = childCpuSeconds(parec.processId());
        const uint64_t bytesStart = client.bytes.load();
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
        const double tapCpu = processCpuSeconds() - tapStart;
        const double parecCpu = childCpuSeconds(parec.processId()) - parecStart;
        const double audioSeconds = double(client.bytes.load() - bytesStart) / (4.0 * 48000.0);
        parec.terminate();
        parec.waitForFinished(3000);
        recorder.stop(false);
        player.kill();
        player.waitForFinished(3000);

        state.counters["audio_s"] = audioSeconds;
        state.counters["tap_cpu_s_per_min"] = audioSeconds > 0 ? tapCpu * 60.0 / audioSeconds : 0.0;
        state.counters["parec_cpu_s_per_min"] = audioSeconds > 0 ? parecCpu * 60.0 / audioSeconds : 0.0;
        state.counters["tap_over_parec"] = parecCpu > 0 ? tapCpu / parecCpu : 0.0;
    }
    QFile::remove(tone);
}
BENCHMARK(BM_TapCaptureCpuBesideParec)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace TapCaptureBench
