// Frames per second and CPU time per frame of the GPU sinks in a real window: 100,000 line
// segments through one LineSinkRhi, and a full-width waveform summary (one column per pixel)
// through one WaveViewAggregateSink, each refilled every frame as the panes do, with continuous
// updates on. Run on a display (scripts/rhi-bench.sh starts a 1920x1080 Xvfb and picks the
// backend with QSG_RHI_BACKEND).
//
//   lumarel_rhi_bench [lines|wave] [seconds] [width] [height]
//
// Prints one line per scene: frames, fps, process CPU ms per frame (every thread, including the
// software rasteriser's), and the render thread's CPU ms per frame spent filling the sink.
#include "BenchDocument.h"

#include "Engine/audio/AppEngine.h"
#include "rhi/LineSinkRhi.h"
#include "rhi/MultiRhiWindow.h"
#include "rhi/RhiChildWindow.h"
#include "rhi/RhiMdiParentWindow.h"
#include "rhi/RhiPrivateApi.h"
#include "rhi/RhiRenderContext.h"
#include "rhi/RhiRenderer.h"
#include "rhi/RhiViewport.h"
#include "rhi/WaveViewAggregateSink.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>

namespace {

double cpuSeconds(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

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
        const double start = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        m_fill(ctx);
        fillSeconds = fillSeconds + (cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - start);
        ++fills;
    }
    std::atomic<double> fillSeconds{0};
    std::atomic<int> fills{0};

private:
    Step m_initialize;
    Step m_fill;
};

struct Result
{
    int frames = 0;
    double seconds = 0;
    double processCpu = 0;
    double fillCpu = 0;
    int fills = 0;
};

Result run(AppEngine& engine, const QString& scene, double seconds, int width, int height)
{
    BenchDocument bench(engine, width, height);
    RhiMdiParentWindow& window = *bench.window;
    MultiRhiWindow& document = *bench.document;

    LineSinkRhi lines(0);
    WaveViewAggregateSink wave(false);
    const QRect full(0, 0, width, height);
    std::unique_ptr<BenchPane> pane;
    if (scene == QStringLiteral("lines")) {
        pane = std::make_unique<BenchPane>(
            &document, full,
            [&](RhiRenderContext& ctx) {
                lines.onResize(width, height, 1.0);
                lines.initializeAndUpload(ctx);
            },
            [&](RhiRenderContext& ctx) {
                lines.clear();
                // 100,000 one-pixel segments: alternating horizontal and vertical, spread over
                // the window, every tenth half transparent.
                for (int i = 0; i < 100000; ++i) {
                    const int x = int((i * 7919LL) % width);
                    const int y = int((i * 104729LL) % height);
                    const unsigned alpha = i % 10 == 0 ? 0x80000000u : 0xff000000u;
                    const unsigned color = alpha | ((unsigned(i) * 2654435761u) >> 8);
                    if (i & 1)
                        lines.addPixelRect(x, y, x + 40, y + 1, color);
                    else
                        lines.addPixelRect(x, y, x + 1, y + 40, color);
                }
                lines.registerWith(*ctx.renderer);
            });
    } else {
        pane = std::make_unique<BenchPane>(
            &document, full,
            [&](RhiRenderContext& ctx) {
                wave.onResize(width, height, 1.0);
                wave.initializeAndUpload(ctx);
            },
            [&](RhiRenderContext& ctx) {
                static int phase = 0;
                ++phase;
                wave.clear();
                wave.setColumns(-1.0f, 2.0f / float(width));
                for (int i = 0; i < width; ++i) {
                    const float a = 0.8f * std::abs(std::sin(0.01f * float(i + phase)));
                    wave.addColumn(a, -a, 0.5f * a, (i / 300) % 2 ? 1.0f : 0.0f);
                }
                wave.registerWith(*ctx.renderer);
            });
    }

    std::atomic<int> swapped{0};
    QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] { ++swapped; }, Qt::DirectConnection);
    window.setRenderingEnabled(true);
    RhiViewport* viewport = window.rootObject()->findChild<RhiViewport*>();
    viewport->setEnableContinuousUpdates(true);

    // Warm up: the first frames build pipelines and buffers.
    QElapsedTimer timer;
    timer.start();
    while (swapped < 20 && timer.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);

    Result result;
    const int framesBefore = swapped;
    const int fillsBefore = pane->fills;
    const double fillBefore = pane->fillSeconds;
    const double cpuBefore = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    timer.restart();
    while (timer.elapsed() < qint64(seconds * 1000))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    result.seconds = double(timer.elapsed()) / 1000.0;
    result.frames = swapped - framesBefore;
    result.processCpu = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpuBefore;
    result.fills = pane->fills - fillsBefore;
    result.fillCpu = pane->fillSeconds - fillBefore;
    viewport->setEnableContinuousUpdates(false);
    window.hide();
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    // A private home: the engine opens its database in the user's data folder.
    QTemporaryDir home;
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        qputenv(name, home.path().toUtf8());
    RhiViewport::setDefaultSurfaceFormat();
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString only = args.size() > 1 ? args[1] : QString();
    const double seconds = args.size() > 2 ? args[2].toDouble() : 10.0;
    const int width = args.size() > 3 ? args[3].toInt() : 1920;
    const int height = args.size() > 4 ? args[4].toInt() : 1080;

    AppEngine engine(false, true);
    engine.AppEngineWithMarkerDB(false, nullptr);

    std::printf("backend %s, %dx%d, %.0f s per scene\n", qgetenv("QSG_RHI_BACKEND").constData(), width, height,
                seconds);
    for (const QString& scene : {QStringLiteral("lines"), QStringLiteral("wave")}) {
        if (!only.isEmpty() && only != scene)
            continue;
        const Result r = run(engine, scene, seconds, width, height);
        const double frames = std::max(r.frames, 1);
        std::printf("%-6s frames %5d  fps %7.1f  process CPU %7.2f ms/frame  fill %6.2f ms/frame\n",
                    scene.toLatin1().constData(), r.frames, r.frames / r.seconds, 1000.0 * r.processCpu / frames,
                    1000.0 * r.fillCpu / std::max(r.fills, 1));
    }
    engine.deleteImplementation();
    return 0;
}
