#include "Engine/session/Animation.h"

#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/audio/AppEngine.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionViewData.h"
#include "Engine/settings/NoteMath.h"

Animation::Animation(AppEngine* engine_, FileSession* session_) : engine(engine_), session(session_)
{
    easing.init(0.25, 0.1, 0.25, 1.0);
}

void Animation::start(int a, int w, int c, bool sync)
{
    FileSessionViewData& view = session->getViewData();
    cursorDelta = view.timeSelection.cursorFrame - c;
    targetCursor = c;
    syncReticule = sync;

    FreqViewModelInput copy = view.freqViewInput;
    const int h = copy.hop;
    const int s0 = copy.visibleColumnRange.start * h;
    const int e0 = copy.visibleColumnRange.end * h;
    FrameRange window;
    if (a < 0) {
        const int shift = c - NoteMath::roundToInt((e0 - s0) * 0.5 + s0);
        window = FrameRange(s0 + shift, e0 + shift);
    } else if (w <= 0) {
        window = FrameRange(s0, e0);
        window.moveTo(a);
    } else {
        window = FrameRange(a, a + w);
    }
    targetStart = copy.setFrameRangeAndHop(window);
    startDelta = s0 - targetStart;
    targetWidth = copy.visibleColumns * copy.hop;
    widthDelta = (e0 - s0) - targetWidth;
    clock.start();
}

bool Animation::tick()
{
    if (!engine->hasCurrentFileSession())
        return false;
    return step(clock.nsecsElapsed() * 1e-9 / duration);
}

bool Animation::step(double t)
{
    FileSessionViewData& view = session->getViewData();
    FreqViewModelInput& live = view.freqViewInput;
    bool inWindow = false;
    bool running = true;
    if (t >= 1.0) {
        finish();
        inWindow = engine->followsCursor();
        speedFactor = 1.0;
        running = false;
    } else {
        const double o = 1.0 - easedFraction(t);
        const int cursor = targetCursor + NoteMath::roundToInt(cursorDelta * o);
        const int start = targetStart + NoteMath::roundToInt(startDelta * o);
        const int width = targetWidth + NoteMath::roundToInt(widthDelta * o);
        const int end = width != 0 ? start + width : start + live.visibleColumns * live.hop;
        live.setFrameRangeAndHop(FrameRange(start, end));
        if (engine->followsCursor()) {
            view.timeSelection.setCursor(cursor, false);
            inWindow = start <= cursor && cursor < end;
        } else {
            live.followLock = 0;
        }
        if (!syncReticule)
            live.followLock = 0;
    }
    view.timeRulerEvents.update(inWindow && syncReticule);
    return running;
}

void Animation::finish()
{
    FreqViewModelInput& live = session->getViewData().freqViewInput;
    if (targetWidth != 0) {
        live.setFrameRangeAndHop(FrameRange(targetStart, targetStart + targetWidth));
        if (engine->followsCursor() && syncReticule)
            live.syncReticuleColumn(targetCursor);
    }
    engine->setCursorFrame(targetCursor, false, true, false);
    targetCursor = -1;
    engine->finishSelection(0);
}
