#include "views/wave/WaveView.h"

#include "Engine/analysis/AnalyzerDisplayMode.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionViewData.h"
#include "Engine/session/TimeRulerEventManager.h"
#include "Engine/session/WaveViewModelOutput.h"
#include "Engine/settings/NoteMath.h"
#include "views/framework/GuiControllerQt.h"
#include "views/wave/WaveNavigation.h"
#include "views/wave/WaveViewInput.h"
#include "views/wave/WaveViewStates.h"

#include <QPoint>

using NoteMath::roundToInt;

namespace {
constexpr int waveformRms = 29;
constexpr int waveformMinMax = 28;
constexpr int waveformBackground = 31;
/// UICursorListener flag bits: the level cursor is gone elsewhere; a level in the second value.
constexpr unsigned levelCursorGone = 2;
constexpr unsigned levelInValue = 16;
} // namespace

WaveView::WaveView(FileSession* session_, MultiRhiWindow* parent, int paneId)
    : WaveViewBase(session_, parent, paneId, &session_->getWaveViewRange(),
                   session_->getChannelOutput(channelOfPaneId(paneId)), waveformRms, waveformMinMax,
                   waveformBackground)
    , UICursorListener(session_)
{
    session->getTimeRulerEventManager()->addWaveViewRangeListener(this);
    WaveView::customUIChanged();
}

WaveView::~WaveView()
{
    session->getTimeRulerEventManager()->removeWaveViewRangeListener(this);
}

void WaveView::installStates(GuiControllerQt* controller)
{
    WaveViewStates::install(controller, this);
}

void WaveView::customUIChanged()
{
    WaveViewBase::customUIChanged();
    snapHover = useDb && !symmetric;
}

bool WaveView::takesPartInSelection()
{
    const AnalyzerDisplayMode* mode = session->getViewData().freqViewInput.getDisplayMode();
    return !mode || mode->hasTimeAxis();
}

void WaveView::onWaveViewRangeChanged(const WaveViewRangeRecord& range)
{
    visibleTime = {range.time[0], range.time[1]};
    FileSessionViewData& view = session->getViewData();
    if (output != &view.waveOutput)
        output->setRange(*viewRange);
    output->update();
    output->clearPending();
    requestUpdate();
}

void WaveView::onCursorOnlyChanged()
{
    requestUpdate();
}

void WaveView::onWaveViewCursorMoved(int, double seconds)
{
    const int x = seconds >= 0.0 ? roundToInt(pixelOfTime(seconds)) : -1;
    setHover(x, seconds >= 0.0, hoverY, false);
    requestUpdate();
}

void WaveView::onUICursorMoved(unsigned flags, unsigned value, double, double level)
{
    (void)value;
    if (flags & levelCursorGone) {
        clearHover(false);
    } else if (flags & levelInValue) {
        hoverY = rowOfValue(level);
        requestUpdate();
    }
}

void WaveView::beginSelectionDrag(const QPoint& point, int mode)
{
    auto* in = static_cast<WaveViewInput*>(input());
    in->controller()->setMousePosition(point);
    if (mode == 0) {
        in->controller()->setState(WaveViewStates::enterDragSelect);
        return;
    }
    if (mode == 1) {
        const int cursor = session->getViewData().timeSelection.cursorFrame;
        WaveNavigation::setSelection(session, FrameRange(cursor, viewRange->pixelToFrame(point.x())));
    }
    in->controller()->setState(WaveViewStates::modifyDragSelect);
}

void WaveView::clearUICursor()
{
    if (session->getMainView())
        session->broadcastUICursor(this, static_cast<int>(levelCursorGone), -1, 0.0, 0.0);
}

void WaveView::broadcastUICursor()
{
    if (session->getMainView())
        session->broadcastUICursor(this, static_cast<int>(levelInValue), hoverY, 0.0, hoverValue);
}
