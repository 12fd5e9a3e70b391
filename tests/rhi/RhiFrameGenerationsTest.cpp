// Whether the GPU window's picture is current: the frame accounting on its own (requests during a
// synchronisation, a synchronisation that returns early, a grab), then in the real window on a
// Null-backend QRhi (the deferred frame, a frame put off while the engine lock is held and
// retried, rendering switched off).
#include "NullScene.h"

#include "Engine/audio/AppEngineLock.h"
#include "rhi/RhiChildWindow.h"
#include "rhi/RhiFrameGenerations.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

namespace RhiFrameGenerationsTest_detail {

struct GenerationCase
{
    const char* what;
    const char* steps; ///< r request, b sync begins, e sync ends for the screen, p presented
    bool current;
    int presented;
};

class FrameGenerations : public ::testing::TestWithParam<GenerationCase>
{
};

TEST_P(FrameGenerations, CurrentOnlyWhenTheLastRequestWasPresented)
{
    RhiFrameGenerations frames;
    for (const char* c = GetParam().steps; *c != '\0'; ++c) {
        switch (*c) {
        case 'r': frames.request(); break;
        case 'b': frames.beginSync(); break;
        case 'e': frames.endSync(); break;
        case 'p': frames.presented(); break;
        default: break;
        }
    }
    EXPECT_EQ(frames.isCurrent(), GetParam().current) << GetParam().what;
    EXPECT_EQ(frames.presentedFrames(), quint64(GetParam().presented)) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, FrameGenerations,
    ::testing::Values(GenerationCase{"nothing asked", "", true, 0},
                      GenerationCase{"asked, not drawn", "r", false, 0},
                      GenerationCase{"asked, drawn and presented", "rbep", true, 1},
                      GenerationCase{"two requests, one frame", "rrbep", true, 1},
                      GenerationCase{"a request while the synchronisation runs", "rbrep", false, 1},
                      GenerationCase{"a request after the synchronisation, before the swap", "rberp", false, 1},
                      GenerationCase{"a synchronisation that returned early", "rbp", false, 1},
                      GenerationCase{"drawn but not yet presented", "rbe", false, 0},
                      GenerationCase{"the frame after the late request", "rbrepbep", true, 2}),
    [](const ::testing::TestParamInfo<GenerationCase>& info) { return "Case" + std::to_string(info.index); });

// One frame of the real window as Qt's render loop gives it: begun for the screen, synchronised on
// a thread of its own while the main thread waits, ended (the swap queued).
void screenFrame(NullScene& scene)
{
    std::thread renderThread([&] {
        emit scene.window->beforeFrameBegin();
        scene.frame();
        emit scene.window->afterFrameEnd();
    });
    renderThread.join();
}

// A grab: synchronised on the render thread, but no frame for the screen.
void grabFrame(NullScene& scene)
{
    std::thread renderThread([&] { scene.frame(); });
    renderThread.join();
}

bool waitFor(const std::function<bool()>& condition)
{
    for (int i = 0; i < 300 && !condition(); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

class Pane : public RhiChildWindow
{
public:
    Pane(MultiRhiWindow* owner) : RhiChildWindow(owner, 1) { setGeometry(QRect(0, 0, 50, 50)); }
};

TEST(GpuWindowDrawing, CurrentAfterTheFrameOfTheLastRequestOnly)
{
    NullScene scene;
    NullScene::Document& doc = scene.addDocument();
    new Pane(doc.window.get());
    screenFrame(scene);
    ASSERT_TRUE(scene.window->isDrawingCurrent()) << "the first frame drew everything asked for";
    const quint64 before = scene.window->presentedFrames();

    scene.window->scheduleFrame();
    EXPECT_FALSE(scene.window->isDrawingCurrent()) << "asked for";
    grabFrame(scene);
    EXPECT_FALSE(scene.window->isDrawingCurrent()) << "a grab presents nothing";
    screenFrame(scene);
    EXPECT_TRUE(scene.window->isDrawingCurrent());
    EXPECT_EQ(scene.window->presentedFrames(), before + 1);

    // A synchronisation that returns early draws nothing new.
    scene.window->setRenderingEnabled(false);
    scene.window->scheduleFrame();
    screenFrame(scene);
    EXPECT_FALSE(scene.window->isDrawingCurrent()) << "rendering off: the frame drew nothing";
    scene.window->setRenderingEnabled(true);
    screenFrame(scene);
    EXPECT_TRUE(scene.window->isDrawingCurrent());

    // The deferred request: pending from the call until its frame is drawn, also while its timer
    // has not asked for the frame yet.
    const quint64 requested = scene.window->frameGenerations().requestedCount();
    scene.window->scheduleDeferredFrame();
    EXPECT_FALSE(scene.window->isDrawingCurrent()) << "the deferred frame is due";
    ASSERT_TRUE(waitFor([&] { return scene.window->frameGenerations().requestedCount() > requested; }));
    EXPECT_FALSE(scene.window->isDrawingCurrent()) << "asked for, not drawn";
    screenFrame(scene);
    // (The offscreen platform's own render loop, run by the wait above, can leave a frame mark
    // and a retry of its own; the accounting of the frame is what counts here.)
    EXPECT_TRUE(scene.window->frameGenerations().isCurrent());
}

TEST(GpuWindowDrawing, AFramePutOffForTheEngineLockIsPendingUntilRetriedAndDrawn)
{
    NullScene scene;
    NullScene::Document& doc = scene.addDocument();
    new Pane(doc.window.get());
    screenFrame(scene);
    ASSERT_TRUE(scene.window->isDrawingCurrent());
    const quint64 requested = scene.window->frameGenerations().requestedCount();
    {
        AppEngineLock lock(*scene.engine.handle);
        QEvent update(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(scene.window.get(), &update);
        EXPECT_FALSE(scene.window->isDrawingCurrent()) << "the frame waits for the lock's release";
        EXPECT_EQ(scene.window->frameGenerations().requestedCount(), requested) << "not asked again yet";
    }
    // The retry asks for the frame once the lock is free.
    ASSERT_TRUE(waitFor([&] { return scene.window->frameGenerations().requestedCount() > requested; }));
    EXPECT_FALSE(scene.window->isDrawingCurrent());
    screenFrame(scene);
    EXPECT_TRUE(scene.window->frameGenerations().isCurrent());
}

} // namespace RhiFrameGenerationsTest_detail
