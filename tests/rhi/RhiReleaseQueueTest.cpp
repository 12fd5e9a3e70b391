// Graphics resources dropped on another thread than their QRhi's: a sink made on a render thread
// (a Null-backend QRhi created there) and destroyed on the main thread leaves its resources to
// that thread, which releases them at its next synchronisation, or with the QRhi when it goes
// first. While the render thread draws frames, the main thread deleting such sinks no longer
// touches the QRhi's lists the frames change.
#include "NullRhi.h"

#include "rhi/LineSinkRhi.h"
#include "rhi/RhiReleaseQueue.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace RhiReleaseQueueTest_detail {

// A thread standing for the scene graph's render thread: run() executes a step there and waits.
class RenderThread
{
public:
    RenderThread()
    {
        m_thread.start();
        m_context.moveToThread(&m_thread);
    }
    ~RenderThread()
    {
        m_thread.quit();
        m_thread.wait();
    }
    void run(const std::function<void()>& step)
    {
        QMetaObject::invokeMethod(&m_context, step, Qt::BlockingQueuedConnection);
    }
    void start(const std::function<void()>& step) { QMetaObject::invokeMethod(&m_context, step, Qt::QueuedConnection); }

private:
    QThread m_thread;
    QObject m_context;
};

// A line sink with its resources made on the render thread's QRhi.
std::unique_ptr<LineSinkRhi> initializedSink(NullRhi& gpu)
{
    auto sink = std::make_unique<LineSinkRhi>(0);
    sink->onResize(64, 64, 1.0);
    sink->initializeAndUpload(gpu.nextFrame());
    sink->addPixelRect(1, 1, 10, 10, 0xff00ff00u);
    sink->ensureVertexBuffer();
    return sink;
}

// A Null-backend QRhi made on a render thread and synchronised there once, with a line sink whose
// resources were made on it; what is left of both goes on that thread at the end.
struct SinkOnRenderThread
{
    SinkOnRenderThread()
    {
        render.run([&] {
            gpu = std::make_unique<NullRhi>();
            RhiReleaseQueue::releaseQueued(gpu->rhi.get());
            sink = initializedSink(*gpu);
        });
        rhi = gpu->rhi.get();
    }
    ~SinkOnRenderThread()
    {
        render.run([&] {
            sink.reset();
            gpu.reset();
        });
    }

    RenderThread render;
    std::unique_ptr<NullRhi> gpu;
    std::unique_ptr<LineSinkRhi> sink;
    QRhi* rhi = nullptr;
};

} // namespace RhiReleaseQueueTest_detail

using namespace RhiReleaseQueueTest_detail;

TEST(RhiReleaseQueue, ASinkDestroyedOffItsRenderThreadLeavesItsResourcesToThatThread)
{
    const struct
    {
        const char* where;
        bool onRenderThread;
    } cases[] = {{"destroyed on the render thread", true}, {"destroyed on the main thread", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        SinkOnRenderThread made;
        ASSERT_TRUE(made.sink->isInitialized());

        if (c.onRenderThread)
            made.render.run([&] { made.sink.reset(); });
        else
            made.sink.reset();
        if (c.onRenderThread)
            EXPECT_EQ(RhiReleaseQueue::queuedCount(made.rhi), 0) << "released at once";
        else
            EXPECT_GT(RhiReleaseQueue::queuedCount(made.rhi), 0) << "nothing released on the main thread";

        made.render.run([&] { RhiReleaseQueue::releaseQueued(made.rhi); });
        EXPECT_EQ(RhiReleaseQueue::queuedCount(made.rhi), 0) << "the next synchronisation releases them";
    }
}

TEST(RhiReleaseQueue, ResourcesStillWaitingWhenTheQRhiGoesAreReleasedWithIt)
{
    SinkOnRenderThread made;
    made.sink.reset();
    ASSERT_GT(RhiReleaseQueue::queuedCount(made.rhi), 0);

    // No synchronisation comes any more: the QRhi is destroyed (a window closed, a lost device).
    made.render.run([&] { made.gpu->destroy(); });
    EXPECT_EQ(RhiReleaseQueue::queuedCount(made.rhi), 0);
}

// The race of the program: the render thread draws frame after frame (each replacing a resource,
// which the frame's end deletes, and synchronising), while the main thread deletes the panes'
// sinks. Before, each deletion changed the QRhi's deferred deletions and resource lists from the
// main thread, while the frames changed them too.
TEST(RhiReleaseQueue, SinksDeletedOnTheMainThreadWhileFramesRunLeaveTheQRhiToItsThread)
{
    constexpr int sinks = 400;
    RenderThread render;
    std::unique_ptr<NullRhi> gpu;
    std::vector<std::unique_ptr<LineSinkRhi>> made;
    render.run([&] {
        gpu = std::make_unique<NullRhi>();
        for (int i = 0; i < sinks; ++i)
            made.push_back(initializedSink(*gpu));
    });
    QRhi* rhi = gpu->rhi.get();

    std::atomic<bool> stop{false};
    std::atomic<int> frames{0};
    std::atomic<bool> framesEnded{false};
    render.start([&] {
        while (!stop.load()) {
            QRhiCommandBuffer* cb = nullptr;
            if (rhi->beginOffscreenFrame(&cb) != QRhi::FrameOpSuccess)
                break;
            RhiReleaseQueue::releaseQueued(rhi);
            RhiSinkResources::Owned<QRhiBuffer> replaced(rhi->newBuffer(QRhiBuffer::Dynamic, QRhiBuffer::UniformBuffer, 64));
            replaced->create();
            replaced.reset();
            rhi->endOffscreenFrame();
            frames.fetch_add(1);
        }
        framesEnded = true;
    });
    auto waitForAFrame = [&] {
        const int seen = frames.load();
        while (frames.load() == seen)
            QThread::yieldCurrentThread();
    };
    waitForAFrame();
    // A frame at least between every few deletions: the two threads overlap all along.
    for (std::size_t i = 0; i < made.size(); ++i) {
        made[i].reset();
        if (i % 8 == 7)
            waitForAFrame();
    }
    stop = true;
    while (!framesEnded.load())
        QThread::yieldCurrentThread();

    render.run([&] { RhiReleaseQueue::releaseQueued(rhi); });
    EXPECT_EQ(RhiReleaseQueue::queuedCount(rhi), 0);
    render.run([&] { gpu.reset(); });
}
