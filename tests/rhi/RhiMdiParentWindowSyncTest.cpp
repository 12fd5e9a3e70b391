// The GPU window's frame synchronisation on a Null-backend QRhi: what the first frame does, what
// later frames keep, resizes and layout changes, the device going away, the initialisation
// error, the order of the window's own overlays, and the read-outs pushed to QML.
#include "NullScene.h"

#include "common/LogCapture.h"
#include "Engine/audio/AppEngineImplementation.h"
#include "rhi/OverlayDataModel.h"
#include "rhi/RhiChildWindow.h"
#include "rhi/RhiGraphicsGeneration.h"

#include <gtest/gtest.h>

#include <QQmlContext>
#include <QQuickItem>
#include <QSignalSpy>

#include <atomic>
#include <functional>

namespace {

// A pane that draws with drawables and, when asked, hands the window a read-out and overlay quads.
class DrawingPane : public RhiChildWindow
{
public:
    DrawingPane(MultiRhiWindow* owner, const QRect& geometry)
        : RhiChildWindow(owner, 1)
    {
        setGeometry(geometry);
    }
    bool rendersWithDrawables() const override { return true; }
    int overlayTextIndex() const override { return 0; }
    void initializeGraphics(RhiRenderContext&) override { ++initializations; }
    void registerDrawables(RhiRenderContext&) override
    {
        ++draws;
        if (readout)
            addOverlayText(0, QPoint(4, 4), readout(), 0);
        if (overlayQuads) {
            window()->parentWindow()->textOverlaySink().addTexturedRect(QRect(0, 0, 1, 1));
            window()->parentWindow()->handleOverlaySink().addTexturedRect(QRect(0, 0, 1, 1));
        }
    }
    int initializations = 0;
    int draws = 0;
    std::function<QString()> readout;
    bool overlayQuads = false;
};

// The platform delivers a window's resize through its event queue.
bool waitFor(const std::function<bool()>& condition)
{
    for (int i = 0; i < 200 && !condition(); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

int linesWith(const LogCapture& log, const QString& text)
{
    int n = 0;
    for (const QString& line : log.lines())
        n += line.contains(text) ? 1 : 0;
    return n;
}

} // namespace

TEST(RhiMdiParentWindowSync, TheFirstFrameLaysOutCollectsAndBuildsTheOverlaysOnce)
{
    LogCapture log(LogLevel::Debug);
    RhiGraphicsGeneration::s_generation = 2; // the diagnostics are written after a teardown
    NullScene scene(QSize(200, 100));
    NullScene::Document& doc = scene.addDocument();
    auto* pane = new DrawingPane(doc.window.get(), QRect(QPoint(0, 0), QPoint(199, 99)));
    QSignalSpy resized(scene.window.get(), &RhiMdiParentWindow::resized);

    scene.frame();
    EXPECT_EQ(scene.window->visibleDocumentWindows(), std::vector<MultiRhiWindow*>{doc.window.get()});
    EXPECT_EQ(doc.window->area(), QRect(QPoint(0, 0), QPoint(199, 99))) << "placed over the whole window";
    EXPECT_EQ(doc.view.relayouts, 1);
    EXPECT_EQ(resized.count(), 1);
    EXPECT_FALSE(scene.window->sizeChangedFlag());
    EXPECT_FALSE(scene.window->renderThreadInitFlag());
    EXPECT_FALSE(scene.window->handleAtlasFlag());
    EXPECT_GT(scene.window->textOverlaySink().textureWidth(), 0) << "label texture uploaded";
    EXPECT_GT(scene.window->handleOverlaySink().textureWidth(), 0) << "handle atlas uploaded";
    EXPECT_EQ(pane->initializations, 1);
    EXPECT_EQ(pane->draws, 1);
    // The document's viewport, then the pane's, both from the bottom-left origin.
    EXPECT_EQ(scene.viewports(), (std::vector<QRectF>{QRectF(0, 0, 200, 100), QRectF(0, 0, 200, 100)}));

    scene.frame();
    scene.frame();
    EXPECT_EQ(pane->draws, 3) << "later frames draw the document again";
    EXPECT_EQ(pane->initializations, 1);
    EXPECT_EQ(resized.count(), 1);
    EXPECT_EQ(doc.view.relayouts, 1) << "nothing laid out again";
    EXPECT_EQ(linesWith(log, "RhiMdiParentWindow::initializeOverlays - text overlay texture, handle atlas rebuilt"), 1);

    // No current session and no layout change: the previous document windows are drawn again.
    scene.engine.engine->currentSession = nullptr;
    scene.frame();
    EXPECT_EQ(pane->draws, 4);
}

TEST(RhiMdiParentWindowSync, AResizeRelaysOnceAndKeepsTheHandleAtlas)
{
    LogCapture log(LogLevel::Debug);
    RhiGraphicsGeneration::s_generation = 2;
    NullScene scene(QSize(200, 100));
    NullScene::Document& doc = scene.addDocument();
    new DrawingPane(doc.window.get(), QRect(QPoint(0, 0), QPoint(49, 49)));
    scene.frame();
    QSignalSpy resized(scene.window.get(), &RhiMdiParentWindow::resized);

    scene.window->resize(300, 120);
    EXPECT_TRUE(waitFor([&] { return scene.window->sizeChangedFlag(); })) << "raised by the resize";
    EXPECT_TRUE(scene.window->renderThreadInitFlag());
    scene.frame();
    scene.frame();
    EXPECT_EQ(resized.count(), 1);
    EXPECT_EQ(doc.window->area(), QRect(QPoint(0, 0), QPoint(299, 119)));
    EXPECT_EQ(linesWith(log, "handle atlas kept"), 1) << "one re-initialisation, the handles kept";
    // A pane at the top left of a taller framebuffer: its viewport's y counts from the bottom.
    EXPECT_EQ(scene.viewports().back(), QRectF(0, 120 - 50, 50, 50));

    // A resize that keeps the size and ratio still raises the flags.
    scene.window->resize(300, 120);
    QResizeEvent same(QSize(300, 120), QSize(300, 120));
    QCoreApplication::sendEvent(scene.window.get(), &same);
    EXPECT_TRUE(scene.window->sizeChangedFlag());
    EXPECT_TRUE(scene.window->renderThreadInitFlag());
}

TEST(RhiMdiParentWindowSync, AfterTheDeviceWentTheNextFrameRebuildsEverything)
{
    NullScene scene;
    NullScene::Document& doc = scene.addDocument();
    auto* pane = new DrawingPane(doc.window.get(), QRect(QPoint(0, 0), QPoint(99, 99)));
    scene.frame();
    ASSERT_TRUE(scene.window->hasInitializedGL());
    ASSERT_TRUE(doc.window->hasInitializedGL());

    scene.replaceDevice(); // the clean-up hooks run
    EXPECT_FALSE(scene.window->hasInitializedGL());
    EXPECT_TRUE(scene.window->visibleDocumentWindows().empty());
    EXPECT_TRUE(scene.window->staticTextureFlag());
    EXPECT_TRUE(scene.window->handleAtlasFlag());
    EXPECT_FALSE(doc.window->hasInitializedGL());
    EXPECT_TRUE(doc.window->sizeHasChanged());

    scene.frame();
    EXPECT_TRUE(scene.window->hasInitializedGL());
    EXPECT_EQ(scene.window->visibleDocumentWindows().size(), 1u) << "collected again";
    EXPECT_EQ(pane->initializations, 2);
    EXPECT_GT(doc.window->atlasSink().textureWidth(), 0) << "the atlas is made again";
    EXPECT_GT(scene.window->handleOverlaySink().textureWidth(), 0);
}

TEST(RhiMdiParentWindowSync, WhatStopsAFrame)
{
    NullScene scene;
    NullScene::Document& doc = scene.addDocument();
    auto* pane = new DrawingPane(doc.window.get(), QRect(QPoint(0, 0), QPoint(99, 99)));

    scene.engine.engine->tickSuspended = true;
    EXPECT_TRUE(scene.frame().empty());
    EXPECT_FALSE(scene.window->hasInitializedGL()) << "a suspended tick skips everything";
    scene.engine.engine->tickSuspended = false;

    scene.window->setRenderingEnabled(false);
    EXPECT_TRUE(scene.frame().empty());
    EXPECT_TRUE(scene.window->hasInitializedGL()) << "rendering off: initialised, nothing more";
    EXPECT_EQ(pane->draws, 0);

    scene.window->setRenderingEnabled(true);
    EXPECT_FALSE(scene.frame().empty());
    EXPECT_EQ(pane->draws, 1);
}

TEST(RhiMdiParentWindowSync, AnInitialisationFailureShowsTheErrorOverlayAndDrawsNothing)
{
    LogCapture log;
    NullScene scene;
    NullScene::Document& doc = scene.addDocument();
    auto* pane = new DrawingPane(doc.window.get(), QRect(QPoint(0, 0), QPoint(99, 99)));
    ASSERT_FALSE(scene.window->rootContext()->contextProperty(QStringLiteral("initErrorVisible")).toBool());

    rhiInitializationFailed = true;
    EXPECT_TRUE(scene.frame().empty());
    rhiInitializationFailed = false;
    EXPECT_TRUE(scene.window->rootContext()->contextProperty(QStringLiteral("initErrorVisible")).toBool());
    EXPECT_EQ(pane->draws, 0);
    // The scene dims the whole window above every other layer and says what happened.
    auto* layer = scene.window->rootObject()->findChild<QQuickItem*>(QStringLiteral("initErrorLayer"));
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->isVisible());
    EXPECT_EQ(layer->size(), scene.window->rootObject()->size());
    for (QQuickItem* sibling : scene.window->rootObject()->childItems())
        EXPECT_LE(sibling->z(), layer->z());
    ASSERT_EQ(layer->childItems().size(), 1);
    EXPECT_EQ(layer->childItems()[0]->property("text").toString(),
              QStringLiteral("Graphics initialization failed.\n\nPlease click on 'Help / Send support request' to "
                             "contact us."));
    EXPECT_EQ(log.lines(QStringLiteral("(Message)")).count(QStringLiteral("Showing RHI errmsg overlay")), 1);
}

TEST(RhiMdiParentWindowSync, TextsAndDividersShareAViewportAndHandlesComeLast)
{
    NullScene scene(QSize(200, 100));
    NullScene::Document& lower = scene.addDocument();
    NullScene::Document& upper = scene.addDocument();
    auto* pane = new DrawingPane(lower.window.get(), QRect(QPoint(0, 0), QPoint(9, 9)));
    pane->overlayQuads = true;
    new DrawingPane(upper.window.get(), QRect(QPoint(0, 0), QPoint(9, 9)));
    scene.engine.handle->getPaneLayout().showSplit(upper.session->getSessionId(), lower.session->getSessionId(), true);

    scene.frame();
    const std::vector<RhiDrawable*>& list = scene.renderer->drawList();
    const auto at = [&](RhiDrawable* item) { return std::find(list.begin(), list.end(), item) - list.begin(); };
    ASSERT_EQ(scene.window->dividerSink().rects().size(), 3u) << "edge, body, edge";
    const auto text = at(&scene.window->textOverlaySink());
    const auto divider = at(&scene.window->dividerSink());
    const auto handles = at(&scene.window->handleOverlaySink());
    ASSERT_LT(handles, long(list.size()));
    EXPECT_EQ(divider, text + 1);
    EXPECT_EQ(handles, divider + 2) << "the handles get a viewport of their own";
    EXPECT_EQ(static_cast<RhiSetViewport*>(list[std::size_t(text - 1)])->viewport(), QRectF(0, 0, 200, 100));
    EXPECT_EQ(static_cast<RhiSetViewport*>(list[std::size_t(handles - 1)])->viewport(), QRectF(0, 0, 200, 100));

    // Stacked: the upper document in pane 1 at the top, the lower one in pane 0 below the divider.
    EXPECT_EQ(upper.window->paneIndex(), 1);
    EXPECT_EQ(lower.window->paneIndex(), 0);
    EXPECT_EQ(upper.window->area(), QRect(QPoint(0, 0), QPoint(199, 46)));
    EXPECT_EQ(lower.window->area(), QRect(QPoint(0, 52), QPoint(199, 98)));
}

TEST(RhiMdiParentWindowSync, ReadoutLinesOfAFrameBecomeTheSlotsText)
{
    NullScene scene(QSize(200, 100));
    NullScene::Document& doc = scene.addDocument();
    doc.view.cursorInfo = QRect(QPoint(20, 10), QPoint(119, 59));
    auto* pane = new DrawingPane(doc.window.get(), QRect(QPoint(0, 0), QPoint(99, 99)));
    OverlayDataModel* readout = scene.window->overlayData(0);

    int frame = 0;
    pane->readout = [&] { return QStringLiteral("line %1").arg(++frame); };
    scene.frame();
    EXPECT_EQ(readout->text(), QStringLiteral("line 1"));
    EXPECT_EQ(readout->clipRect(), QRectF(20, 10, 100, 50)) << "the view's read-out rectangle";
    EXPECT_TRUE(readout->visible());
    EXPECT_TRUE(scene.window->overlayData(1)->text().isEmpty());

    // Two lines for slot 0 (the pane and its document window), in list order.
    pane->readout = [&] {
        pane->window()->addOverlayText(0, QPoint(0, 0), QStringLiteral("B"), pane, 0);
        return QStringLiteral("A");
    };
    scene.frame();
    EXPECT_EQ(readout->text(), QStringLiteral("B\nA"));

    // A frame without read-out lines keeps the text.
    pane->readout = nullptr;
    scene.frame();
    EXPECT_EQ(readout->text(), QStringLiteral("B\nA"));

    // An empty rectangle hides the read-out whatever the option says.
    scene.window->setCursorInfoRect(0, QRect());
    EXPECT_FALSE(readout->visible());
}
