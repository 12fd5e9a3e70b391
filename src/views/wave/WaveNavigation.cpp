#include "views/wave/WaveNavigation.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/audio/AppEngineState.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionViewData.h"
#include "Engine/settings/NoteMath.h"

#include <algorithm>
#include <cmath>

using NoteMath::roundToInt;

namespace {
int anchorFrame = -1;

int fileLength(FileSession* session)
{
    return std::max(session->getViewData().freqViewInput.totalFrames, 0);
}
} // namespace

void WaveNavigation::setSelection(FileSession* session, FrameRange range, int followMode, int offset)
{
    int start = range.start, end = range.end;
    if (std::abs(end - start) > 99) {
        if (end < start)
            std::swap(start, end);
    } else if (end < start) {
        end = start;
        start -= 100;
    } else {
        end = start + 100;
    }
    start = std::max(start, 0);
    end = std::min(end, fileLength(session));
    if (end < start)
        return;
    session->getViewData().timeSelection.setSelection(FrameRange(start, end), followMode, offset);
    refreshState(session, 1);
}

bool WaveNavigation::zoomTimeAxis(FileSession* session, int delta, double seconds)
{
    FileSessionViewData& view = session->getViewData();
    FreqViewModelInput& input = view.freqViewInput;
    const int hop = input.hop;
    const int columns = input.getVisibleColumns();
    if (hop < 1 || columns < 1 || view.timeSelection.secondsPerFrame <= 0.0 || delta == 0)
        return false;
    // The hop grows or shrinks by 1.1 per notch (at least one frame), the frame under the pointer
    // keeping its column.
    const double factor = std::pow(1.1, -delta / 120.0);
    int newHop = std::clamp(roundToInt(hop * factor), 1, 100000000);
    if (newHop == hop)
        newHop = std::max(1, delta > 0 ? hop - 1 : hop + 1);
    if (double(columns) * newHop > 2147483646.0 || newHop == hop)
        return false;
    if (delta < 0 && double(columns) * hop >= 2.0 * std::max(fileLength(session), 1))
        return false;
    const int anchor = roundToInt(seconds / view.timeSelection.secondsPerFrame);
    const int visibleStart = hop * input.pendingColumnRange.start;
    const double offset = double(anchor - visibleStart) / hop;
    input.setHop(newHop);
    const int start = std::max(0, input.snapToHop(visibleStart + roundToInt(hop * offset) - roundToInt(newHop * offset)));
    input.setFrameRange(start, start + columns * newHop);
    view.waveRange.invalidate(1);
    refreshState(session, 1);
    return true;
}

void WaveNavigation::scrollTime(FileSession* session, int columns)
{
    FreqViewModelInput& input = session->getViewData().freqViewInput;
    if (columns == 0 || input.hop == 0)
        return;
    const FrameRange visible(input.hop * input.pendingColumnRange.start, input.hop * input.pendingColumnRange.end);
    const int shift = columns * input.hop;
    input.setFrameRange(visible.start - shift, visible.end - shift);
    refreshState(session, 1);
}

void WaveNavigation::scrollTimeByWheel(FileSession* session, int delta)
{
    FileSessionViewData& view = session->getViewData();
    view.freqViewInput.scrollByTenths(-delta / 120.0);
    view.timeSelection.visibleRange.invalidate(2);
    refreshState(session, 1);
}

void WaveNavigation::showFrame(FileSession* session, int frame, bool clearSelection)
{
    FileSessionViewData& view = session->getViewData();
    if (clearSelection)
        view.timeSelection.setSelection(FrameRange());
    view.freqViewInput.requestCenterOnFrame(frame);
    refreshState(session, 1);
}

void WaveNavigation::setZoomAnchorFrame(int frame)
{
    anchorFrame = frame;
}

int WaveNavigation::zoomAnchorFrame()
{
    return anchorFrame;
}

void WaveNavigation::clearHoverSpectrumFrame(FileSession* session)
{
    FreqViewModelInput& input = session->getViewData().freqViewInput;
    input.setSpectrumFrame(-1);
    if (input.useHoverCursor)
        refreshState(session, 6);
}

void WaveNavigation::ensureCursorVisible(FileSession* session)
{
    FileSessionViewData& view = session->getViewData();
    view.timeSelection.frameDragActive = false;
    view.freqViewInput.synchronizeReticule();
}

void WaveNavigation::refreshState(FileSession* session, int level)
{
    AppEngine* engine = session->getAppEngine();
    if (engine && engine->hasImplementation() && engine->getCurrentState())
        engine->refreshState(level);
}
