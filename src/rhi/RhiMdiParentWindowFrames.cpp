// The GPU window's frame requests, continuous updates and the rendering switch.
#include "rhi/RhiMdiParentWindow.h"

#include "Engine/audio/AppEngine.h"

#include <QThread>

void RhiMdiParentWindow::askForFrame()
{
    // The render thread asks too, from inside a synchronisation (a bitmap pane laid out anew):
    // Qt then draws again without synchronising, and what it draws is that synchronisation's,
    // which counts already. Other threads go through requestUpdateFromThread.
    if (QThread::currentThread() == thread())
        m_frames.request();
    QQuickWindow::update();
}

bool RhiMdiParentWindow::isDrawingCurrent() const
{
    return m_frames.isCurrent() && !m_continuousUpdates && !m_deferredFrameTimer.isActive() &&
           !m_lockedFrameRetry.isActive() && !m_exposePending;
}

void RhiMdiParentWindow::scheduleFrame()
{
    // While continuous updates run the frame loop produces the frame anyway.
    if (!m_continuousUpdates)
        askForFrame();
}

void RhiMdiParentWindow::requestUpdate()
{
    scheduleFrame();
}

void RhiMdiParentWindow::scheduleDeferredFrame()
{
    m_deferredFrameTimer.start();
}

void RhiMdiParentWindow::requestUpdateFromThread()
{
    if (!m_continuousUpdates) {
        // Counted here already: until the queued request runs, the picture is not current.
        m_frames.request();
        emit requestUpdateFromThreadSignal();
    }
}

void RhiMdiParentWindow::markSizeChanged()
{
    m_sizeChanged = true;
    m_renderThreadInit = true;
    scheduleFrame();
}

void RhiMdiParentWindow::setContinuousUpdates(bool on)
{
    m_continuousUpdates = on;
    QObject::disconnect(m_frameSwappedConnection);
    m_frameSwappedConnection = {};
    if (on) {
        // frameSwapped comes on the render thread after each swap; the tick runs queued on the
        // main thread, once per swapped frame.
        m_frameSwappedConnection = connect(this, &QQuickWindow::frameSwapped, this,
                                           &RhiMdiParentWindow::onFrameSwapped, Qt::DirectConnection);
        askForFrame();
    }
    emit continuousUpdateChanged(on);
}

void RhiMdiParentWindow::onFrameSwapped()
{
    AppEngine* engine = AppEngine::getRegistered();
    const qint64 now = engine != nullptr && engine->hasImplementation() ? engine->getElapsedNanoseconds() : 0;
    emit frameSwappedQueued(now);
}

void RhiMdiParentWindow::setRenderingEnabled(bool enabled)
{
    m_renderingEnabled = enabled;
    if (enabled && !isVisible())
        show();
}

void setWindowContinuousRendering(RhiMdiParentWindow* window, bool on)
{
    if (window != nullptr)
        window->setContinuousUpdates(on);
}
