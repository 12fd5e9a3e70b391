// The GPU window on the test display: a document of two panes (one drawn with a sink, one painted
// into the bitmap atlas) with a cursor read-out in the QML overlay; the frame loop (one engine
// tick per presented frame while continuous updates run, nothing while idle); the order of the
// engine lock and the render thread's synchronisation under the threaded render loop; and window
// sizes at fractional display scales.
#include "GpuScene.h"

#include "Engine/audio/AppEngineLock.h"
#include "Engine/filestore/FileManager.h"
#include "engine/HandRecording.h"
#include "engine/StalledWrite.h"
#include "Engine/settings/ColorTable.h"
#include "common/LogCapture.h"
#include "rhi/LineSinkRhi.h"
#include "rhi/OverlayDataModel.h"
#include "rhi/RhiBitmapChildWindow.h"

#include <QPainter>
#include <QRecursiveMutex>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace {

// The colour table's packing, which the sinks and pane fills take: red in the lowest byte.
constexpr std::uint32_t kRed = 0xff0000ffu;

// A bitmap pane painted in one colour.
class SolidBitmapPane : public RhiBitmapChildWindow
{
public:
    SolidBitmapPane(MultiRhiWindow* owner, const QRect& geometry, QColor color)
        : RhiBitmapChildWindow(owner, 2), m_color(color)
    {
        setGeometry(geometry);
    }
    bool paintBitmap() override
    {
        if (isBitmapValid())
            return false;
        QPainter painter(&paintBuffer());
        painter.fillRect(localRect(), m_color);
        setBitmapValid(true);
        return true;
    }

private:
    QColor m_color;
};

// A pane that only asks for its rectangle to be filled.
class FilledPane : public RhiChildWindow
{
public:
    FilledPane(MultiRhiWindow* owner, std::uint32_t color) : RhiChildWindow(owner, 3), m_color(color) {}
    bool getBackgroundColor(QRgb* out) override
    {
        *out = m_color;
        return true;
    }

private:
    std::uint32_t m_color;
};

int countNear(const QImage& image, const QRect& region, QColor color, int tolerance)
{
    int n = 0;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            n += std::abs(qRed(p) - color.red()) <= tolerance && std::abs(qGreen(p) - color.green()) <= tolerance &&
                 std::abs(qBlue(p) - color.blue()) <= tolerance;
        }
    }
    return n;
}

int ticksIn(const std::vector<std::string>& journal)
{
    return int(std::count_if(journal.begin(), journal.end(),
                             [](const std::string& entry) { return entry.rfind("waiting.tick ", 0) == 0; }));
}

// Lets the frames already asked for (late model notifications, the frame in flight at a switch)
// come in: returns once no frame was presented for 300 ms.
void settle(const std::atomic<int>& swapped)
{
    // A loaded machine can take a few hundred milliseconds for one software-rendered frame of the
    // first exposes: quiet means a whole second without a frame.
    for (int i = 0; i < 30; ++i) {
        const int seen = swapped;
        GpuScene::waitFor([] { return false; }, 1000);
        if (swapped == seen)
            return;
    }
}

} // namespace

TEST(GpuWindowFrames, TwoPanesAndAReadoutLandInTheirRectangles)
{
    if (!GpuScene::inChild())
        return GpuScene::runOnBackends();

    LogCapture log;
    GpuScene scene(320, 200);
    // Left: a sink-drawn pane (red) that hands the window a two-line read-out; right: a bitmap
    // pane (blue) copied through the atlas. The read-out sits in the left pane's rectangle.
    const QRect left(QPoint(0, 0), QPoint(159, 199));
    const QRect right(QPoint(160, 0), QPoint(319, 199));
    LineSinkRhi fill(0);
    ScenePane* pane = nullptr;
    pane = scene.addPane(
        left,
        [&](RhiRenderContext& ctx) {
            fill.onResize(160, 200, 1.0);
            fill.initializeAndUpload(ctx);
        },
        [&](RhiRenderContext& ctx) {
            fill.clear();
            fill.addPixelRect(0, 0, 160, 200, kRed);
            fill.registerWith(*ctx.renderer);
            pane->addOverlayText(0, QPoint(5, 5), QStringLiteral("A4 440.0 Hz"), 0);
            pane->addOverlayText(0, QPoint(5, 5), QStringLiteral("+12 ct"), 0);
        });
    new SolidBitmapPane(scene.document.get(), right, Qt::blue);
    scene.view.cursorInfo = left;

    ASSERT_NO_FATAL_FAILURE(scene.show());
    // The models change during the synchronisation; the scene follows once the main thread has
    // taken their notifications.
    QQuickItem* overlay = scene.window->rootObject()->findChild<QQuickItem*>(QStringLiteral("shortTermTextOverlay0"));
    ASSERT_NE(overlay, nullptr);
    QQuickItem* below = overlay->findChild<QQuickItem*>(QStringLiteral("stripBelow"));
    ASSERT_NE(below, nullptr);
    ASSERT_TRUE(GpuScene::waitFor([&] { return below->isVisible() && below->height() == 200; }, 5000));
    const QImage image = scene.grab();
    ASSERT_EQ(image.size(), QSize(320, 200));

    // The texts of a frame become the slot's lines, in the order the panes handed them over.
    EXPECT_EQ(scene.window->overlayData(0)->text(), QStringLiteral("A4 440.0 Hz\n+12 ct"));
    EXPECT_EQ(scene.window->overlayData(0)->clipRect(), QRectF(0, 0, 160, 200));
    const QColor textColor = ColorTable::getColor(16);
    // Pane colours where no text is: the top of the left pane, the whole right pane.
    expectRegion(image, QRect(1, 1, 158, 120), Qt::red, 2, "left pane above the read-out");
    expectRegion(image, right, Qt::blue, 2, "bitmap pane");
    // The text sits 5 pixels in from the left and bottom edges of the read-out rectangle.
    const QRect textBand(5, 130, 150, 65);
    EXPECT_GT(countNear(image, textBand, textColor, 40), 20) << "read-out glyphs in the text band";
    expectRegion(image, QRect(0, 196, 160, 4), Qt::red, 2, "the inset below the text");
    expectRegion(image, QRect(0, 130, 4, 70), Qt::red, 2, "the inset left of the text");

    // The device description is written at the first frame only.
    EXPECT_EQ(log.text().count(QStringLiteral("*** Feature Support ***")), 1);
    QImage saved = image;
    GpuScene::save(saved);
    if (!qEnvironmentVariableIsEmpty("LUMAREL_GPU_KEEP"))
        saved.save(qEnvironmentVariable("LUMAREL_GPU_KEEP") + QLatin1Char('/') + GpuScene::backend() + ".png");
}

TEST(GpuWindowFrames, ContinuousUpdatesTickOncePerFrameAndAnIdleWindowDrawsNothing)
{
    if (!GpuScene::inChild())
        return GpuScene::runOnOpenGL();

    GpuScene scene(200, 120);
    auto fakes = scene.engine.useFakeStates();
    scene.engine.engine->currentState = fakes[0];
    ScenePane* pane = scene.addPane(QRect(QPoint(0, 0), QPoint(99, 99)), {}, {});
    ASSERT_NO_FATAL_FAILURE(scene.show());

    // Idle: nothing asks for a frame, so nothing is synchronised or swapped, and nothing ticks.
    settle(scene.swapped);
    const int idleSwaps = scene.swapped;
    const int idleDraws = pane->draws;
    GpuScene::waitFor([] { return false; }, 500);
    // A late expose from the window system on a loaded machine may still present one frame; a
    // window that keeps rendering would present dozens here.
    EXPECT_LE(scene.swapped - idleSwaps, 1) << "an idle window presents nothing";
    EXPECT_LE(pane->draws - idleDraws, 1);
    EXPECT_EQ(ticksIn(scene.engine.journal), 0);

    // Continuous: every presented frame gives one tick on the main thread.
    const int before = scene.swapped;
    scene.window->setContinuousUpdates(true);
    ASSERT_TRUE(GpuScene::waitFor([&] { return scene.swapped - before >= 60; }, 30000)) << "frames keep coming";
    scene.window->requestUpdate(); // asks for nothing more while the loop runs
    scene.window->setContinuousUpdates(false);
    const int presented = scene.swapped - before;
    settle(scene.swapped);
    const int ticks = ticksIn(scene.engine.journal);
    // The frames at the two switches may fall either side of them.
    EXPECT_GE(ticks, presented - 1);
    EXPECT_LE(ticks, presented + 1);
    // Each tick carries its own, later engine time.
    long long last = -1;
    for (const std::string& entry : scene.engine.journal) {
        if (entry.rfind("waiting.tick ", 0) != 0)
            continue;
        const long long ns = std::stoll(entry.substr(13));
        EXPECT_GT(ns, last);
        last = ns;
    }

    // Off again: the window is idle once more.
    // The frame being rendered and the requests already queued on a loaded machine may still come;
    // a loop that kept running would add a frame every few milliseconds through the settling.
    EXPECT_LE(scene.swapped - before, presented + 10) << "only the frames in flight at the switch";
    const int offSwaps = scene.swapped;
    GpuScene::waitFor([] { return false; }, 500);
    EXPECT_LE(scene.swapped - offSwaps, 1) << "at most a late expose, never a running loop";
    EXPECT_EQ(ticksIn(scene.engine.journal), ticks);
}

TEST(GpuWindowFrames, TheMainThreadNeverHoldsTheEngineLockWhileASyncWaits)
{
    if (!GpuScene::inChild())
        return GpuScene::runOnOpenGL({QStringLiteral("QSG_RENDER_LOOP=threaded")});

    GpuScene scene(200, 120);
    QRecursiveMutex& mutex = scene.engine.handle->getEngineMutex();
    std::atomic<int> lockFree{0};
    std::atomic<int> lockTaken{0};
    std::atomic<bool> onOtherThread{false};
    QThread* mainThread = QThread::currentThread();
    ScenePane* pane = scene.addPane(QRect(QPoint(0, 0), QPoint(99, 99)), {}, [&](RhiRenderContext&) {
        onOtherThread = QThread::currentThread() != mainThread;
        // The main thread is blocked right now; if it held the lock, this fails.
        if (mutex.tryLock()) {
            mutex.unlock();
            ++lockFree;
        } else {
            ++lockTaken;
        }
    });
    ASSERT_NO_FATAL_FAILURE(scene.show());
    ASSERT_TRUE(onOtherThread) << "the threaded render loop synchronises on its own thread";

    int drawsWhileLocked = 0;
    {
        AppEngineLock lock(*scene.engine.handle);
        const int draws = pane->draws;
        // A nested event loop inside a locked region (a progress dialog, say) with frame requests
        // and an expose arriving meanwhile.
        // Waits until the window has had each frame request (where it would have started a
        // frame) twice over, so that a frame not put off would have been drawn meanwhile.
        struct RequestProbe : QObject {
            int requests = 0;
            bool eventFilter(QObject*, QEvent* event) override
            {
                if (event->type() == QEvent::UpdateRequest)
                    ++requests;
                return false;
            }
        } probe;
        scene.window->installEventFilter(&probe);
        scene.window->requestUpdate();
        scene.document->invalidateRulers();
        for (int round = 1; round <= 2; ++round) {
            scene.window->requestUpdate();
            EXPECT_TRUE(GpuScene::waitFor([&] { return probe.requests >= round; }, 5000)) << "frame request " << round;
        }
        EXPECT_FALSE(scene.window->isDrawingCurrent()) << "the frame is put off, not forgotten";
        scene.window->removeEventFilter(&probe);
        EXPECT_TRUE(scene.window->grabOpaqueImage().isNull()) << "a grab would wait for a sync";
        drawsWhileLocked = pane->draws - draws;
    }
    EXPECT_EQ(drawsWhileLocked, 0) << "no synchronisation while the main thread held the lock";
    const int afterRelease = pane->draws;
    EXPECT_TRUE(GpuScene::waitFor([&] { return pane->draws > afterRelease; }, 5000))
        << "the frame put off is drawn once the lock is released";
    EXPECT_FALSE(scene.window->grabOpaqueImage().isNull());
    EXPECT_GT(lockFree.load(), 0);
    EXPECT_EQ(lockTaken.load(), 0);
}

// With a software renderer on a loaded machine one frame's drawing and presenting takes seconds.
// A frame request of the main thread meanwhile must not wait for it in Qt's synchronisation: the
// main thread's timers (the take's disk writes, the quit signal) go on, and the request put off is
// made once the frame is out. A grab -- a frame drawn but never presented -- holds nothing up.
TEST(GpuWindowFrames, TheMainThreadRunsOnWhileTheRenderThreadPresentsAndNoFrameIsLost)
{
    if (!GpuScene::inChild())
        return GpuScene::runOnOpenGL({QStringLiteral("QSG_RENDER_LOOP=threaded")});

    RhiMdiParentWindow::frameInFlightLimitNs = std::int64_t(3600) * 1000 * 1000 * 1000;
    GpuScene scene(200, 120);
    ScenePane* pane = scene.addPane(QRect(QPoint(0, 0), QPoint(99, 99)), {}, {});
    ASSERT_NO_FATAL_FAILURE(scene.show());

    // The next frame the render thread draws waits before its present until the main thread lets
    // it go; a generous bound keeps a main thread that never comes from hanging the test.
    std::mutex mutex;
    std::condition_variable letGo;
    bool armed = true;
    bool holding = false;
    bool released = false;
    bool releasedInTime = false;
    QObject::connect(
        scene.window.get(), &QQuickWindow::afterRendering, scene.window.get(),
        [&] {
            std::unique_lock<std::mutex> lock(mutex);
            if (!armed)
                return;
            armed = false;
            holding = true;
            letGo.notify_all();
            releasedInTime = letGo.wait_for(lock, std::chrono::seconds(30), [&] { return released; });
        },
        Qt::DirectConnection);
    const auto isHolding = [&] {
        std::lock_guard<std::mutex> lock(mutex);
        return holding;
    };

    scene.window->requestUpdate();
    scene.document->invalidateRulers();
    ASSERT_TRUE(GpuScene::waitFor(isHolding, 30000)) << "the frame is drawn";
    const int draws = pane->draws;

    // Frame requests and a timer of the main thread while the frame is held.
    scene.window->requestUpdate();
    scene.document->invalidateRulers();
    int timerRuns = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++timerRuns; });
    timer.start(10);
    GpuScene::waitFor([&] { return timerRuns >= 5; }, 60000);
    const int drawsWhileHeld = pane->draws - draws;
    {
        std::lock_guard<std::mutex> lock(mutex);
        released = true;
    }
    letGo.notify_all();
    timer.stop();
    ASSERT_TRUE(GpuScene::waitFor([&] { return pane->draws > draws; }, 30000))
        << "the frame put off is drawn once the present is done";
    {
        std::lock_guard<std::mutex> lock(mutex);
        EXPECT_TRUE(releasedInTime) << "the main thread stood still while the render thread presented";
    }
    EXPECT_EQ(drawsWhileHeld, 0) << "no synchronisation while the frame was held";

    // A grab draws a frame that is never presented; frames go on after it. (The safety limit is
    // lengthened above, so that a frame held up by a grab's mark never comes.)
    ASSERT_FALSE(scene.window->grabWindow().isNull());
    const int afterGrab = pane->draws;
    scene.window->requestUpdate();
    scene.document->invalidateRulers();
    EXPECT_TRUE(GpuScene::waitFor([&] { return pane->draws > afterGrab; }, 30000)) << "a frame after the grab";
}

// The take is written from the frame loop's tick. While that write waits for a stalled disk, the
// engine lock -- which the render thread takes for every frame -- stays free: a thread standing in
// for the render thread takes it again and again meanwhile.
TEST(GpuWindowFrames, TheRenderThreadsLockStaysFreeWhileTheTakeWaitsForTheDisk)
{
    if (!GpuScene::inChild())
        return GpuScene::runOnOpenGL({QStringLiteral("QSG_RENDER_LOOP=threaded")});

    GpuScene scene(200, 120);
    scene.addPane(QRect(QPoint(0, 0), QPoint(99, 99)), {}, {});
    ASSERT_NO_FATAL_FAILURE(scene.show());
    HandRecording hand(*scene.engine.handle);
    scene.engine.handle->startRecording();
    ASSERT_TRUE(hand.recording());
    FileManager* store = hand.state()->getSession()->getFileManager();
    StalledWrite disk;
    store->setSyncClock([&disk] { return disk.now(); }, std::chrono::milliseconds(15000));
    disk.arm();
    const std::vector<short> block(4800, 1000);
    hand.recorder->client->onRecordedData(reinterpret_cast<const char*>(block.data()),
                                          static_cast<unsigned>(block.size() * sizeof(short)), 0.0);

    constexpr int renderFrames = 50;
    std::atomic<int> lockTaken{0};
    QRecursiveMutex& mutex = scene.engine.handle->getEngineMutex();
    std::thread render([&] {
        if (disk.waitInside()) {
            for (int i = 0; i < renderFrames; ++i) {
                // Bounded only so that a failing run ends: a lock held over the write is still
                // held when the bound runs out.
                if (!mutex.tryLock(20000))
                    break;
                mutex.unlock();
                lockTaken.fetch_add(1);
            }
        }
        disk.letGo();
    });
    scene.window->setContinuousUpdates(true);
    GpuScene::waitFor([&] { return disk.hasPassed(); }, 60000);
    render.join();
    scene.window->setContinuousUpdates(false);
    EXPECT_TRUE(disk.hasPassed()) << "the take was never written";
    EXPECT_EQ(lockTaken.load(), renderFrames) << "the engine lock was held while the take waited for the disk";
    EXPECT_TRUE(GpuScene::waitFor([&] { return store->getFrameCount() == 4800; }, 30000));
    store->setSyncClock(nullptr, std::chrono::milliseconds(15000));
    scene.engine.handle->stopAll(0, true);
}

// While the take's write waits for a stalled disk, the window goes on presenting frames and the
// main thread goes on answering: a thread watching from outside counts the frames swapped while the
// write stands at the gate and has a queued call answered, then opens the gate. Afterwards every
// byte delivered is in the file, in order.
TEST(GpuWindowFrames, FramesGoOnWhileTheTakeWaitsForTheDisk)
{
    if (!GpuScene::inChild())
        return GpuScene::runOnOpenGL({QStringLiteral("QSG_RENDER_LOOP=threaded")});

    GpuScene scene(200, 120);
    scene.addPane(QRect(QPoint(0, 0), QPoint(99, 99)), {}, {});
    ASSERT_NO_FATAL_FAILURE(scene.show());
    HandRecording hand(*scene.engine.handle);
    scene.engine.handle->startRecording();
    ASSERT_TRUE(hand.recording());
    FileManager* store = hand.state()->getSession()->getFileManager();
    const int before = store->getFrameCount();
    StalledWrite disk;
    store->setSyncClock([&disk] { return disk.now(); }, std::chrono::milliseconds(15000));
    disk.arm();
    std::vector<short> block(4800);
    for (size_t f = 0; f < block.size(); ++f)
        block[f] = SessionTestSupport::testSample(before + static_cast<int>(f), 0);

    std::mutex mutex;
    std::condition_variable changed;
    int swapped = 0;
    bool answered = false;
    QObject::connect(
        scene.window.get(), &QQuickWindow::frameSwapped, scene.window.get(),
        [&] {
            std::lock_guard<std::mutex> lock(mutex);
            ++swapped;
            changed.notify_all();
        },
        Qt::DirectConnection);
    constexpr int framesWanted = 30;
    int framesWhileStalled = -1;
    std::thread watcher([&] {
        if (disk.waitInside()) {
            std::unique_lock<std::mutex> lock(mutex);
            const int first = swapped;
            // Bounded only so that a failing run ends.
            changed.wait_for(lock, std::chrono::seconds(30), [&] { return swapped >= first + framesWanted; });
            framesWhileStalled = swapped - first;
            lock.unlock();
            QMetaObject::invokeMethod(
                scene.window.get(),
                [&] {
                    std::lock_guard<std::mutex> answer(mutex);
                    answered = true;
                    changed.notify_all();
                },
                Qt::QueuedConnection);
            lock.lock();
            changed.wait_for(lock, std::chrono::seconds(30), [&] { return answered; });
        }
        disk.letGo();
    });
    scene.window->setContinuousUpdates(true);
    hand.recorder->client->onRecordedData(reinterpret_cast<const char*>(block.data()),
                                          static_cast<unsigned>(block.size() * sizeof(short)), 0.0);
    GpuScene::waitFor([&] { return disk.hasPassed(); }, 90000);
    const bool written = GpuScene::waitFor([&] { return store->getFrameCount() == before + 4800; }, 30000);
    watcher.join();
    scene.window->setContinuousUpdates(false);
    EXPECT_TRUE(disk.hasPassed()) << "the take was never written";
    EXPECT_GE(framesWhileStalled, framesWanted) << "frames presented while the take waited for the disk";
    EXPECT_TRUE(answered) << "the main thread did not answer while the take waited for the disk";
    ASSERT_TRUE(written) << "the frames delivered reach the file";
    EXPECT_EQ(SessionTestSupport::trackSamples(*store), SessionTestSupport::expectedSamples(1, before + 4800));
    store->setSyncClock(nullptr, std::chrono::milliseconds(15000));
    scene.engine.handle->stopAll(0, true);
}

class GpuWindowScales : public ::testing::TestWithParam<const char*>
{
};

// At 1.25 and 1.5 a logical size times the scale is fractional; the framebuffer, the pane
// layout and the viewports must agree on one rounding, or a column or row of the window stays
// unpainted (or every frame is abandoned as a layout mismatch).
TEST_P(GpuWindowScales, APaneOverTheWholeAreaReachesEveryEdge)
{
    if (!GpuScene::inChild())
        return GpuScene::runOnOpenGL({QStringLiteral("QT_SCALE_FACTOR=") + GetParam()});

    GpuScene scene(201, 121);
    FilledPane* pane = new FilledPane(scene.document.get(), kRed);
    ASSERT_NO_FATAL_FAILURE(scene.show());
    const double ratio = scene.window->devicePixelRatio();
    ASSERT_DOUBLE_EQ(ratio, QByteArray(GetParam()).toDouble());
    const QSize pixels(qRound(201 * ratio), qRound(121 * ratio));
    ASSERT_TRUE(GpuScene::waitFor([&] { return scene.document->area().width() == pixels.width(); }, 5000))
        << "the layout spans the framebuffer: " << scene.document->area().width() << " vs " << pixels.width();
    EXPECT_EQ(scene.document->area(), QRect(QPoint(0, 0), pixels));
    pane->setGeometry(scene.document->area());
    scene.document->raiseRebuildRectTables();
    const int swapped = scene.swapped;
    scene.window->requestUpdate();
    ASSERT_TRUE(GpuScene::waitFor([&] { return scene.swapped > swapped; }, 5000)) << "frames are not abandoned";
    const QImage image = scene.grab();
    ASSERT_EQ(image.size(), pixels);
    expectRegion(image, QRect(QPoint(0, 0), pixels), Qt::red, 2, "the whole framebuffer");
}

INSTANTIATE_TEST_SUITE_P(Fractional, GpuWindowScales, ::testing::Values("1.25", "1.5"),
                         [](const auto& info) { return std::string(info.param[2] == '2' ? "Scale125" : "Scale150"); });
