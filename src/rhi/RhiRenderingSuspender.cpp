#include "rhi/RhiRenderingSuspender.h"

#include "Engine/audio/AppEngine.h"
#include "rhi/RhiLiveEngine.h"
#include "rhi/RhiMdiParentWindow.h"

RhiRenderingSuspender::RhiRenderingSuspender()
{
    RhiMdiParentWindow* window = RhiMdiParentWindow::instance();
    m_wasRendering = window != nullptr && window->isRenderingEnabled();
    if (AppEngine* engine = rhiLiveEngine())
        engine->beginFileOperation();
    if (m_wasRendering)
        window->setRenderingEnabled(false);
}

RhiRenderingSuspender::~RhiRenderingSuspender()
{
    if (m_wasRendering) {
        // The window may have gone meanwhile.
        if (RhiMdiParentWindow* window = RhiMdiParentWindow::instance()) {
            window->setRenderingEnabled(true);
            window->scheduleFrame();
        }
    }
    if (AppEngine* engine = rhiLiveEngine())
        engine->endFileOperation();
}
