// Whole-process start-up: from starting the program to its log line "completed initialization"
// (engine, settings, devices and the system report ready), in a fresh private environment each run
// (first start: no user settings, no stored build number) and again in the same environment
// (second start). The program runs offscreen and is stopped once the line appears.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace {
// The benchmark build keeps the program in bin/ beside the benchmark's own folder.
QString lumarelBinary()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/lumarel");
}
}

namespace StartupBench_detail {

QProcessEnvironment privateEnvironment(const QString& root)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* sub : {"home", "config", "data", "cache", "tmp"})
        QDir().mkpath(root + QLatin1Char('/') + QLatin1String(sub));
    env.insert(QStringLiteral("HOME"), root + QStringLiteral("/home"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), root + QStringLiteral("/cache"));
    env.insert(QStringLiteral("TMPDIR"), root + QStringLiteral("/tmp"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

// Milliseconds until the log says "completed initialization"; -1 when it never does (60 s).
double timeToInitialized(const QString& root)
{
    const QString logPath = root + QStringLiteral("/data/Tervane Software/Lumarel/Lumarel.log");
    QFile::remove(logPath);
    QProcess program;
    program.setProcessEnvironment(privateEnvironment(root));
    QElapsedTimer timer;
    timer.start();
    program.start(lumarelBinary(), {});
    double elapsed = -1;
    while (timer.elapsed() < 60000 && program.state() != QProcess::NotRunning) {
        QFile log(logPath);
        if (log.open(QIODevice::ReadOnly) && log.readAll().contains("completed initialization")) {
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
        const double ms = timeToInitialized(root);
        if (ms < 0) {
            state.SkipWithError("the program never completed its initialisation");
            break;
        }
        state.SetIterationTime(ms / 1000.0);
    }
    state.SetLabel(firstStart ? "first start" : "later start");
}
BENCHMARK(BM_StartupToInitialized)->Arg(1)->Arg(0)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace StartupBench_detail
