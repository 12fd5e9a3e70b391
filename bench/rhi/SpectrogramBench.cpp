// The spectrogram painter on a full-screen pane (1920 x 1080: a ring of 1920 columns of 1080
// values) scrolling at 200 columns per second, as a live recording does.
//
//   BM_SpectrogramUploadCpu: the render thread's CPU time for one frame at 60 frames per second
//     (3 or 4 new columns): prepare (upload descriptions of the new ring rows, segments, transform)
//     and upload (buffers into the batch), on QRhi's null backend, so only the CPU side counts.
//     Arg 1920: a full refresh (every column anew). Timed by hand with the thread's CPU clock
//     around those two calls: pausing the benchmark's own timers around the per-frame set-up cost
//     more than the frame itself and stretched a run to a minute.
//   BM_SpectrogramFrameGpu: wall time per presented frame of a real 1920 x 1080 window with the
//     spectrogram as its only pane, continuous updates on (needs a display: run under Xvfb with
//     QSG_RHI_BACKEND=opengl for llvmpipe); counters: the painter's CPU ms per frame on the
//     render thread and columns per frame.
//   BM_SpectrumFrameCpu: the spectrum pane's painter for one frame of a live spectrum (a new
//     4096-bin spectrum every frame, pooled onto 1920 pixels of a logarithmic axis) drawn as fill
//     and curve: the whole registerDrawables plus the sinks' uploads, on QRhi's null backend.
#include "BenchDocument.h"
#include "BenchEngineMain.h"
#include "ScrollingSpectrogram.h"

#include "Engine/analysis/FreqViewModelSpectrum.h"
#include "Engine/audio/AppEngine.h"
#include "Engine/settings/AnalyzerDisplayType.h"
#include "Engine/settings/SkarnelOptions.h"
#include "rhi/LineNormalSinkWithBreaks.h"
#include "rhi/PolygonSinkRhiBase.h"
#include "rhi/MultiRhiWindow.h"
#include "rhi/RhiChildWindow.h"
#include "rhi/RhiMdiParentWindow.h"
#include "rhi/RhiPrivateApi.h"
#include "rhi/RhiRenderContext.h"
#include "rhi/RhiRenderer.h"
#include "rhi/RhiViewport.h"
#include "views/painters/SpectrogramPainter.h"
#include "views/painters/SpectrumGLPainter.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickWindow>

#include <atomic>
#include <cmath>
#include <ctime>
#include <functional>
#include <memory>

namespace {
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr double kColumnsPerSecond = 200.0;

double cpuSeconds(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double threadCpuSeconds()
{
    return cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
}

double processCpuSeconds()
{
    return cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
}

AppEngine* g_engine = nullptr;

// A full-screen texture target on QRhi's null backend, so that only the CPU side of a frame counts.
struct NullTarget
{
    NullTarget()
    {
        QRhiNullInitParams params;
        rhi.reset(QRhi::create(QRhi::Null, &params));
        texture.reset(rhi->newTexture(QRhiTexture::RGBA8, QSize(kWidth, kHeight), 1, QRhiTexture::RenderTarget));
        texture->create();
        rt.reset(rhi->newTextureRenderTarget({texture.get()}));
        rp.reset(rt->newCompatibleRenderPassDescriptor());
        rt->setRenderPassDescriptor(rp.get());
        rt->create();
    }

    std::unique_ptr<QRhi> rhi;
    std::unique_ptr<QRhiTexture> texture;
    std::unique_ptr<QRhiTextureRenderTarget> rt;
    std::unique_ptr<QRhiRenderPassDescriptor> rp;
};

void BM_SpectrogramUploadCpu(benchmark::State& state)
{
    NullTarget target;
    QRhi* rhi = target.rhi.get();

    ScrollingSpectrogram scroll(kWidth, kHeight);
    SpectrogramPainter painter(nullptr, true, nullptr);
    RhiRenderContext ctx;
    ctx.device = rhi;
    ctx.renderTarget = target.rt.get();
    ctx.updates = rhi->nextResourceUpdateBatch();
    painter.onResize(kWidth, kHeight, 1.0);
    painter.initialize(rhi, target.rt.get());
    if (!painter.prepare(scroll.slot, ctx)) {
        state.SkipWithError("the painter could not prepare");
        return;
    }
    ctx.updates->release();

    const int fullRefresh = int(state.range(0));
    double carry = 0.0;
    std::int64_t columns = 0;
    for (auto _ : state) {
        int n = fullRefresh;
        if (n == 0) {
            carry += kColumnsPerSecond / 60.0;
            n = int(carry);
            carry -= n;
        }
        scroll.advance(n);
        columns += n;
        ctx.updates = rhi->nextResourceUpdateBatch();
        const double start = threadCpuSeconds();
        painter.prepare(scroll.slot, ctx);
        painter.upload(ctx.updates);
        benchmark::DoNotOptimize(painter.lastUploadPieces());
        state.SetIterationTime(threadCpuSeconds() - start);
        ctx.updates->release();
    }
    state.counters["columns/frame"] = double(columns) / double(state.iterations());
}
BENCHMARK(BM_SpectrogramUploadCpu)->Arg(0)->Arg(kWidth)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_SpectrumFrameCpu(benchmark::State& state)
{
    if (g_engine == nullptr) {
        state.SkipWithError("no engine");
        return;
    }
    Options::AnalyzerDisplayType& display = *g_engine->getOptions().analyzerDisplayType;
    display.spectrumType2 = 2;
    display.normalizeSpectrum = true;
    NullTarget target;
    QRhi* rhi = target.rhi.get();

    constexpr int bins = 4096;
    SpectrogramColumnSettings settings;
    settings.pixelRows = kWidth;
    settings.bins = bins;
    settings.sampleRate = 44100.0;
    settings.axis.setRange(false, 50.0, 10000.0);
    settings.axis.setNumPixels(kWidth);
    FreqViewModelSpectrum model;
    model.setColumnSettings(settings);
    SpectrumResult& result = model.currentResult();
    result.values.resize(bins);
    result.minLevel = -100.0f;
    result.maxLevel = 0.0f;

    SpectrumGLPainter painter(nullptr, nullptr, nullptr, &model);
    RhiRenderContext ctx;
    ctx.device = rhi;
    ctx.renderTarget = target.rt.get();
    ctx.updates = rhi->nextResourceUpdateBatch();
    painter.onResize(kWidth, kHeight, 1.0);
    painter.initializeGraphics(ctx);
    painter.registerDrawables(ctx);
    ctx.updates->release();
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A spectrum that moves every frame, so every frame pools and draws anew.
        for (int i = 0; i < bins; ++i)
            result.values[std::size_t(i)] = -60.0f + 30.0f * float(std::sin(0.01 * i + 0.1 * frame));
        result.rowsValid = false;
        ++frame;
        ctx.updates = rhi->nextResourceUpdateBatch();
        state.ResumeTiming();
        painter.registerDrawables(ctx);
        painter.fillSink()->upload(ctx.updates);
        painter.spectrumLine().upload(ctx.updates);
        state.PauseTiming();
        ctx.updates->release();
        state.ResumeTiming();
    }
    state.counters["segments/frame"] = double(painter.fillSink()->segments().size());
}
BENCHMARK(BM_SpectrumFrameCpu)->Unit(benchmark::kMicrosecond);

class BenchPane : public RhiChildWindow
{
public:
    using Step = std::function<void(RhiRenderContext&)>;
    BenchPane(MultiRhiWindow* owner, const QRect& geometry, Step initialize, Step fill)
        : RhiChildWindow(owner, 0), m_initialize(std::move(initialize)), m_fill(std::move(fill))
    {
        setGeometry(geometry);
    }
    bool rendersWithDrawables() const override { return true; }
    void initializeGraphics(RhiRenderContext& ctx) override { m_initialize(ctx); }
    void registerDrawables(RhiRenderContext& ctx) override
    {
        const double start = threadCpuSeconds();
        m_fill(ctx);
        fillSeconds = fillSeconds + (threadCpuSeconds() - start);
    }
    std::atomic<double> fillSeconds{0};

private:
    Step m_initialize;
    Step m_fill;
};

void BM_SpectrogramFrameGpu(benchmark::State& state)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") || g_engine == nullptr) {
        state.SkipWithError("needs a display (DISPLAY) for the GPU window");
        return;
    }
    BenchDocument bench(*g_engine, kWidth, kHeight);
    ScrollingSpectrogram scroll(kWidth, kHeight);
    SpectrogramPainter painter(bench.session, true, nullptr);
    QElapsedTimer clock;
    clock.start();
    std::atomic<std::int64_t> columns{0};
    std::int64_t shown = 0;
    BenchPane pane(
        bench.document.get(), QRect(0, 0, kWidth, kHeight),
        [&](RhiRenderContext& ctx) {
            painter.onResize(kWidth, kHeight, 1.0);
            painter.initializeAndUpload(ctx);
        },
        [&](RhiRenderContext& ctx) {
            // New columns for the time that passed, 200 per second.
            const auto due = std::int64_t(double(clock.nsecsElapsed()) * 1e-9 * kColumnsPerSecond);
            const int n = int(std::min<std::int64_t>(due - shown, kWidth));
            shown += n;
            columns += n;
            scroll.advance(n);
            painter.clear();
            painter.prepare(scroll.slot, ctx);
        });

    std::atomic<int> swapped{0};
    // The render thread counts the frame and wakes the main thread with an empty posted call, so
    // the main thread sleeps between frames instead of spinning on a core the rasteriser needs.
    QQuickWindow* window = bench.window.get();
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [&swapped, window] {
            ++swapped;
            QMetaObject::invokeMethod(window, [] {}, Qt::QueuedConnection);
        },
        Qt::DirectConnection);
    bench.window->setRenderingEnabled(true);
    RhiViewport* viewport = bench.window->rootObject()->findChild<RhiViewport*>();
    viewport->setEnableContinuousUpdates(true);
    QElapsedTimer warmUp;
    warmUp.start();
    while (swapped < 20 && warmUp.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);

    const double fillBefore = pane.fillSeconds;
    const std::int64_t columnsBefore = columns;
    const double processBefore = processCpuSeconds();
    for (auto _ : state) {
        const int target = swapped + 1;
        QElapsedTimer frame;
        frame.start();
        while (swapped < target && frame.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.SetIterationTime(double(frame.nsecsElapsed()) * 1e-9);
    }
    const double frames = double(std::max<std::int64_t>(state.iterations(), 1));
    state.counters["paint CPU ms/frame"] = 1000.0 * (pane.fillSeconds - fillBefore) / frames;
    // Mostly the rasteriser's threads (llvmpipe): the main thread sleeps between frames.
    state.counters["process CPU ms/frame"] = 1000.0 * (processCpuSeconds() - processBefore) / frames;
    state.counters["columns/frame"] = double(columns - columnsBefore) / frames;
    viewport->setEnableContinuousUpdates(false);
    bench.window->hide();
}
BENCHMARK(BM_SpectrogramFrameGpu)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    BenchEngineMain::Options options;
    options.onDisplayWhenSet = true;
    options.beforeApplication = [] { RhiViewport::setDefaultSurfaceFormat(); };
    return BenchEngineMain::run(argc, argv, &g_engine, options);
}
