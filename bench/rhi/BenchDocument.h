#pragma once
// One document in the GPU window, as the benchmarks need it: an engine (registered, not
// initialised), the GPU window over the engine's pane layout with the program's QML overlay, a
// session in that layout, its main view and its document window (MultiRhiWindow), into which a
// benchmark puts its panes. The window's synchronisation lays the session out over the whole
// window.
#include "Engine/audio/AppEngine.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/MainView.h"
#include "Engine/session/MdiPaneManager.h"
#include "rhi/MultiRhiWindow.h"
#include "rhi/RhiMdiParentWindow.h"

#include <memory>

class BenchView : public MainView, public MultiRhiWindow::MultiOpenGLParentView
{
public:
    bool relayout(bool, bool, bool, int, const QRect& rect) override
    {
        if (document != nullptr)
            document->setArea(rect);
        return true;
    }
    MultiRhiWindow* getMultiRhiWindow() override { return document; }

    MultiRhiWindow* document = nullptr;
};

class BenchDocument
{
public:
    BenchDocument(AppEngine& engine, int width, int height)
        : m_engine(engine)
    {
        window = std::make_unique<RhiMdiParentWindow>(&engine.getPaneLayout());
        window->resize(width, height);
        session = engine.createFileSession(true, nullptr, "bench");
        document = std::make_unique<MultiRhiWindow>(window.get(), &view, session);
        view.document = document.get();
        session->setMainView(&view);
        engine.getPaneLayout().addItem(session->getSessionId());
    }

    ~BenchDocument()
    {
        window.reset();
        document.reset();
        session->setMainView(nullptr);
        m_engine.closeFileSession(session);
    }

    BenchDocument(const BenchDocument&) = delete;
    BenchDocument& operator=(const BenchDocument&) = delete;

    std::unique_ptr<RhiMdiParentWindow> window;
    FileSession* session = nullptr;
    BenchView view;
    std::unique_ptr<MultiRhiWindow> document;

private:
    AppEngine& m_engine;
};
