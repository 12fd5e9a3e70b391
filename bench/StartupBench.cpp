// Whole-process start-up, in a fresh private environment each run (first start: no user settings,
// no stored build number, no remembered SoundFont check) and again in the same environment (later
// start):
// - to the log line "completed initialization" (engine, settings, devices and the system report
//   ready), the program running offscreen;
// - to the log line "first frame presented": the main window is up and its GPU window has shown
//   its first frame. This needs a display (DISPLAY, as the tests' Xvfb gives it); without one the
//   benchmark says so and skips.
// The program is stopped once the line appears.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace {
// The benchmark build keeps the program in bin/ beside the benchmark's own folder. The benchmark
// main makes no application object, so the folder comes from the process's own executable.
QString lumarelBinary()
{
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2) +
           QStringLiteral("/../bin/lumarel");
}
}

namespace StartupBench_detail {

QProcessEnvironment privateEnvironment(const QString& root, bool onDisplay)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* sub : {"home", "config", "data", "cache", "tmp"})
        QDir().mkpath(root + QLatin1Char('/') + QLatin1String(sub));
    env.insert(QStringLiteral("HOME"), root + QStringLiteral("/home"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), root + QStringLiteral("/cache"));
    env.insert(QStringLiteral("TMPDIR"), root + QStringLiteral("/tmp"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), onDisplay ? QStringLiteral("xcb") : QStringLiteral("offscreen"));
    return env;
}

// Milliseconds until the log holds `line`; -1 when it never does (60 s).
double timeToLogLine(const QString& root, const QByteArray& line, bool onDisplay)
{
    const QString logPath = root + QStringLiteral("/data/Tervane Software/Lumarel/Lumarel.log");
    QFile::remove(logPath);
    QProcess program;
    program.setProcessEnvironment(privateEnvironment(root, onDisplay));
    QElapsedTimer timer;
    timer.start();
    program.start(lumarelBinary(), {});
    double elapsed = -1;
    while (timer.elapsed() < 60000 && program.state() != QProcess::NotRunning) {
        QFile log(logPath);
        if (log.open(QIODevice::ReadOnly) && log.readAll().contains(line)) {
            elapsed = static_cast<double>(timer.nsecsElapsed()) / 1e6;
            break;
        }
        QThread::usleep(500);
    }
    program.kill();
    program.waitForFinished(10000);
    return elapsed;
}

void BM_StartupToInitialized(benchmark::State& state)
{
    const bool firstStart = state.range(0) == 1;
    QTemporaryDir shared;
    for (auto _ : state) {
        QTemporaryDir fresh;
        const QString root = firstStart ? fresh.path() : shared.path();
        const double ms = timeToLogLine(root, "completed initialization", false);
        if (ms < 0) {
            state.SkipWithError("the program never completed its initialisation");
            break;
        }
        state.SetIterationTime(ms / 1000.0);
    }
    state.SetLabel(firstStart ? "first start" : "later start");
}
BENCHMARK(BM_StartupToInitialized)->Arg(1)->Arg(0)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_StartupToFirstFrame(benchmark::State& state)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        state.SkipWithError("no display: the GPU window presents no frame offscreen");
        return;
    }
    const bool firstStart = state.range(0) == 1;
    QTemporaryDir shared;
    for (auto _ : state) {
        QTemporaryDir fresh;
        const QString root = firstStart ? fresh.path() : shared.path();
        const double ms = timeToLogLine(root, "first frame presented", true);
        if (ms < 0) {
            state.SkipWithError("the main window never presented a frame");
            break;
        }
        state.SetIterationTime(ms / 1000.0);
    }
    state.SetLabel(firstStart ? "first start" : "later start");
}
BENCHMARK(BM_StartupToFirstFrame)->Arg(1)->Arg(0)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace StartupBench_detail
