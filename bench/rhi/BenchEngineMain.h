#pragma once
// The main of the GPU-window benchmarks: a private home (the engine opens its database in the
// user's data folder), a QGuiApplication on the offscreen platform, and an engine with its pane
// layout but no marker database, kept while the registered benchmarks run.
//
// Options: `onDisplayWhenSet` leaves the platform alone when DISPLAY is set (a benchmark that
// times real frames then draws on that display); `beforeApplication` runs before the application
// object exists (e.g. the default surface format), `withApplication` once it exists, before the
// engine (e.g. an application font).
#include "Engine/audio/AppEngine.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>

#include <functional>

namespace BenchEngineMain {

struct Options
{
    bool onDisplayWhenSet = false;
    std::function<void()> beforeApplication;
    std::function<void()> withApplication;
};

/// Runs the benchmarks given on the command line; `engine` (may be null) points at the engine
/// while they run.
inline int run(int argc, char** argv, AppEngine** engine = nullptr, const Options& options = {})
{
    QTemporaryDir home;
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        qputenv(name, home.path().toUtf8());
    if (options.beforeApplication)
        options.beforeApplication();
    if (!options.onDisplayWhenSet || qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (options.withApplication)
        options.withApplication();
    AppEngine made(false, true);
    made.AppEngineWithMarkerDB(false, nullptr);
    if (engine != nullptr)
        *engine = &made;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (engine != nullptr)
        *engine = nullptr;
    made.deleteImplementation();
    return 0;
}

} // namespace BenchEngineMain
