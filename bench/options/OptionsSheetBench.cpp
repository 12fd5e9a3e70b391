// Opening the settings sheet with every built-in page until its first frame is painted, and closing
// it again: what the user waits for on Ctrl+, and on Escape. Offscreen platform, an engine that is
// registered but not started (as in the page tests), so device scans and sound stay out of it.
#include "Engine/audio/AppEngine.h"
#include "dialogs/options/OptionsSheet.h"

#include "../BenchApplication.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

QApplication& app()
{
    return BenchApplication::instance<QApplication>("lumarel_options_bench");
}

AppEngine& engine()
{
    static std::unique_ptr<AppEngine> handle = [] {
        auto made = std::make_unique<AppEngine>(false, true);
        AppEngine::getRegistered()->AppEngineWithMarkerDB(false, nullptr);
        return made;
    }();
    return *AppEngine::getRegistered();
}

void BM_OpenSheetToFirstFrame(benchmark::State& state)
{
    app();
    engine();
    for (auto _ : state) {
        auto sheet = std::make_unique<OptionsSheet>(QStringLiteral("Settings"), nullptr, 1);
        sheet->show();
        // grab() paints the shown page and the page list, as the first frame does.
        benchmark::DoNotOptimize(sheet->grab());
        state.PauseTiming();
        sheet->close();
        sheet.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenSheetToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_CloseSheet(benchmark::State& state)
{
    app();
    engine();
    for (auto _ : state) {
        state.PauseTiming();
        auto sheet = std::make_unique<OptionsSheet>(QStringLiteral("Settings"), nullptr, 1);
        sheet->show();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        // Closing applies every page and then tears the pages down.
        sheet->close();
        sheet.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_CloseSheet)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
