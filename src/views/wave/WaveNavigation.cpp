#include "views/wave/WaveNavigation.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/session/FileSession.h"

namespace {

AppEngine* engineOf(FileSession* session)
{
    AppEngine* engine = session != nullptr ? session->getAppEngine() : nullptr;
    return engine != nullptr && engine->hasImplementation() ? engine : nullptr;
}

} // namespace

void WaveNavigation::setSelection(FileSession* session, FrameRange range, int followMode, int offset)
{
    if (session != nullptr)
        session->selectFrames(range.start, range.end, followMode, offset);
}

void WaveNavigation::zoomTimeAxis(FileSession* session, int delta, int pixel, bool freeZoom, double seconds)
{
    if (AppEngine* engine = engineOf(session))
        engine->zoomTimeAxis(delta, pixel, freeZoom, seconds);
}

void WaveNavigation::scrollTime(FileSession* session, int columns)
{
    if (AppEngine* engine = engineOf(session))
        engine->scrollTime(columns);
}

void WaveNavigation::scrollTimeByWheel(FileSession* session, int delta)
{
    if (AppEngine* engine = engineOf(session))
        engine->scrollTimeByWheel(delta);
}

void WaveNavigation::showFrame(FileSession* session, int frame, bool clearSelection)
{
    if (AppEngine* engine = engineOf(session))
        engine->animateVisibleRange(-1, -1, frame, clearSelection);
}

void WaveNavigation::setZoomAnchorFrame(FileSession* session, int frame)
{
    if (AppEngine* engine = engineOf(session))
        engine->setZoomAnchorFrame(frame);
}

void WaveNavigation::clearHoverSpectrumFrame(FileSession* session)
{
    if (AppEngine* engine = engineOf(session))
        engine->clearHoverSpectrumFrame();
}

void WaveNavigation::ensureCursorVisible(FileSession* session)
{
    if (AppEngine* engine = engineOf(session))
        engine->ensureCursorVisible(session);
}

void WaveNavigation::refreshState(FileSession* session, int level)
{
    AppEngine* engine = engineOf(session);
    if (engine && engine->getCurrentState())
        engine->refreshState(level);
}
