#include "rhi/RhiMdiParentWindow.h"

#include "Engine/audio/AppEngine.h"
#include "rhi/MultiRhiWindow.h"
#include "rhi/RhiRenderContext.h"

#include <algorithm>

RhiMdiParentWindow::RhiMdiParentWindow(QWindow* parent)
    : QQuickView(parent)
{
    setResizeMode(QQuickView::SizeRootObjectToView);
}

RhiMdiParentWindow::~RhiMdiParentWindow() = default;

void RhiMdiParentWindow::synchronizeRenderThread(RhiRenderContext& ctx)
{
    AppEngine* engine = AppEngine::getRegistered();
    if (engine != nullptr && engine->hasImplementation() && engine->isTickSuspended())
        return;
    if (m_visibleDocumentWindows.empty())
        collectDocumentWindows();
    for (MultiRhiWindow* window : m_visibleDocumentWindows)
        window->synchronizeRenderThread(ctx);
}

void RhiMdiParentWindow::collectDocumentWindows()
{
    m_visibleDocumentWindows = m_documentWindows;
}

void RhiMdiParentWindow::forgetDocumentWindows()
{
    m_visibleDocumentWindows.clear();
}

void RhiMdiParentWindow::attachDocumentWindow(MultiRhiWindow* window)
{
    if (std::find(m_documentWindows.begin(), m_documentWindows.end(), window) == m_documentWindows.end())
        m_documentWindows.push_back(window);
    forgetDocumentWindows();
}

void RhiMdiParentWindow::detachDocumentWindow(MultiRhiWindow* window)
{
    m_documentWindows.erase(std::remove(m_documentWindows.begin(), m_documentWindows.end(), window),
                            m_documentWindows.end());
    forgetDocumentWindows();
}
