// Frame pacing of the GPU window under continuous updates, as while recording or playing: one
// document with a waveform pane over the whole window, continuous updates switched on through the
// window (RhiMdiParentWindow::setContinuousUpdates), then measured for a number of seconds.
//
//   lumarel_frame_pacing_bench [seconds] [width] [height]
//
// Prints presented frames, frames per second, engine ticks per presented frame (each swap queues
// one tick to the main thread; the count is taken on the main thread where the tick runs), and the
// median, 99th-percentile and worst interval between presented frames and between ticks. Needs a
// display; scripts/rhi-bench.sh runs it on its own Xvfb.
#include "BenchDocument.h"

#include "Engine/audio/AppEngine.h"
#include "rhi/RhiChildWindow.h"
#include "rhi/RhiRenderContext.h"
#include "rhi/RhiRenderer.h"
#include "rhi/RhiViewport.h"
#include "rhi/WaveViewAggregateSink.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMutex>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

class WavePane : public RhiChildWindow
{
public:
    WavePane(MultiRhiWindow* owner, const QRect& geometry) : RhiChildWindow(owner, 0) { setGeometry(geometry); }
    bool rendersWithDrawables() const override { return true; }
    void initializeGraphics(RhiRenderContext& ctx) override
    {
        m_wave.onResize(localRect().width(), localRect().height(), 1.0);
        m_wave.initializeAndUpload(ctx);
    }
    void registerDrawables(RhiRenderContext& ctx) override
    {
        const int width = localRect().width();
        ++m_phase;
        m_wave.clear();
        m_wave.setColumns(-1.0f, 2.0f / float(width));
        for (int i = 0; i < width; ++i) {
            const float a = 0.8f * std::abs(std::sin(0.01f * float(i + m_phase)));
            m_wave.addColumn(a, -a, 0.5f * a, 0.0f);
        }
        m_wave.registerWith(*ctx.renderer);
    }

private:
    WaveViewAggregateSink m_wave{false};
    int m_phase = 0;
};

struct Intervals
{
    double median = 0;
    double p99 = 0;
    double worst = 0;
};

// Milliseconds between successive time stamps (nanoseconds).
Intervals intervals(std::vector<qint64> stamps)
{
    std::vector<double> gaps;
    for (std::size_t i = 1; i < stamps.size(); ++i)
        gaps.push_back(double(stamps[i] - stamps[i - 1]) / 1e6);
    if (gaps.empty())
        return {};
    std::sort(gaps.begin(), gaps.end());
    return {gaps[gaps.size() / 2], gaps[std::min(gaps.size() - 1, gaps.size() * 99 / 100)], gaps.back()};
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
    const double seconds = args.size() > 1 ? args[1].toDouble() : 10.0;
    const int width = args.size() > 2 ? args[2].toInt() : 1280;
    const int height = args.size() > 3 ? args[3].toInt() : 720;

    AppEngine engine(false, true);
    engine.AppEngineWithMarkerDB(false, nullptr);
    int result = 0;
    {
        BenchDocument bench(engine, width, height);
        RhiMdiParentWindow& window = *bench.window;
        new WavePane(bench.document.get(), QRect(0, 0, width, height));

        QElapsedTimer clock;
        clock.start();
        QMutex swapsLock;
        std::vector<qint64> swaps;
        std::vector<qint64> ticks;
        bool measuring = false;
        QObject::connect(
            &window, &QQuickWindow::frameSwapped, &window,
            [&] {
                QMutexLocker lock(&swapsLock);
                if (measuring)
                    swaps.push_back(clock.nsecsElapsed());
            },
            Qt::DirectConnection);
        // Queued like the window's own tick connection, and made after it: runs right after each tick.
        QObject::connect(
            &window, &RhiMdiParentWindow::frameSwappedQueued, &window,
            [&](qint64) {
                if (measuring)
                    ticks.push_back(clock.nsecsElapsed());
            },
            Qt::QueuedConnection);

        window.setRenderingEnabled(true);
        window.setContinuousUpdates(true);
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 2000) // warm-up: pipelines, buffers, Qt's vsync estimate
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        {
            QMutexLocker lock(&swapsLock);
            measuring = true;
        }
        timer.restart();
        while (timer.elapsed() < qint64(seconds * 1000))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        {
            QMutexLocker lock(&swapsLock);
            measuring = false;
        }
        window.setContinuousUpdates(false);
        const double elapsed = double(timer.elapsed()) / 1000.0;

        const Intervals frame = intervals(swaps);
        const Intervals tick = intervals(ticks);
        std::printf("backend %s, %dx%d, %.0f s of continuous updates\n", qgetenv("QSG_RHI_BACKEND").constData(),
                    width, height, seconds);
        std::printf("frames %d  fps %.1f  ticks %d  ticks/frame %.3f\n", int(swaps.size()),
                    double(swaps.size()) / elapsed, int(ticks.size()),
                    swaps.empty() ? 0.0 : double(ticks.size()) / double(swaps.size()));
        std::printf("frame interval ms: median %.2f  p99 %.2f  worst %.2f\n", frame.median, frame.p99, frame.worst);
        std::printf("tick interval ms:  median %.2f  p99 %.2f  worst %.2f\n", tick.median, tick.p99, tick.worst);
        result = swaps.empty() ? 1 : 0;
    }
    engine.deleteImplementation();
    return result;
}
