#pragma once
// The GPU window's synchronisation without a display: a real RhiMdiParentWindow over the engine's
// pane layout (its QML scene on the offscreen platform), documents made of a session, its main
// view and its document window, and frames synchronised by hand on a Null-backend QRhi, with a
// fresh renderer (draw list) per frame. The test's own thread plays the render thread; nothing
// else synchronises, since Qt Quick's software renderer has no QRhi.
#include "NullRhi.h"
#include "SceneView.h"

#include "Engine/session/FileSession.h"
#include "Engine/session/MdiPaneManager.h"
#include "Engine/settings/AnalyzerDisplayType.h"
#include "Engine/settings/SkarnelOptions.h"
#include "engine/AppEngineStateTestSupport.h"
#include "rhi/MultiRhiWindow.h"
#include "rhi/RhiDrawable.h"
#include "rhi/RhiMdiParentWindow.h"
#include "rhi/RhiSetViewport.h"

#include <deque>
#include <memory>
#include <vector>

class NullScene
{
public:
    struct Document
    {
        FileSession* session = nullptr;
        SceneView view;
        std::unique_ptr<MultiRhiWindow> window;
    };

    explicit NullScene(QSize size = QSize(200, 100))
    {
        engine.handle->getOptions().analyzerDisplayType->setWriteCursorInfo(true);
        window = std::make_unique<RhiMdiParentWindow>(&engine.handle->getPaneLayout());
        window->resize(size);
        window->setRenderingEnabled(true);
    }

    ~NullScene()
    {
        for (Document& document : documents)
            document.window.reset();
        window.reset();
        rhi.reset();
        for (Document& document : documents) {
            document.session->setMainView(nullptr);
            engine.handle->closeFileSession(document.session);
        }
    }

    /// A new current document in the pane layout.
    Document& addDocument()
    {
        Document& document = documents.emplace_back();
        document.session = engine.handle->createFileSession(true, nullptr, "null scene");
        document.window = std::make_unique<MultiRhiWindow>(window.get(), &document.view, document.session);
        document.view.document = document.window.get();
        document.session->setMainView(&document.view);
        engine.handle->getPaneLayout().addItem(document.session->getSessionId());
        return document;
    }

    /// One synchronisation on the current QRhi, then the upload step the renderer runs before the
    /// pass (it fixes what a sink will draw); returns the frame's draw list.
    const std::vector<RhiDrawable*>& frame()
    {
        renderer = std::make_unique<RhiRenderer>(nullptr);
        RhiRenderContext& ctx = rhi->nextFrame();
        ctx.renderer = renderer.get();
        window->synchronizeRenderThread(ctx);
        for (RhiDrawable* drawable : renderer->drawList())
            drawable->upload(ctx.updates);
        return renderer->drawList();
    }

    /// The viewport switches of the last frame, in order.
    std::vector<QRectF> viewports() const
    {
        std::vector<QRectF> out;
        for (RhiDrawable* item : renderer->drawList())
            if (auto* viewport = dynamic_cast<RhiSetViewport*>(item))
                out.push_back(viewport->viewport());
        return out;
    }

    /// Destroys the QRhi (the clean-up hooks run) and makes a new one.
    void replaceDevice()
    {
        rhi.reset();
        rhi = std::make_unique<NullRhi>();
    }

    AppEngineStateTestSupport::EngineUnderTest engine;
    std::unique_ptr<NullRhi> rhi = std::make_unique<NullRhi>();
    std::unique_ptr<RhiMdiParentWindow> window;
    std::deque<Document> documents;
    std::unique_ptr<RhiRenderer> renderer;
};
