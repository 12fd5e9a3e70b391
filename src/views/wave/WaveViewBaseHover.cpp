// The hover readout, the status-bar text and the crosshair of the waveform and time-ruler panes.
#include "views/wave/WaveViewBase.h"

#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionImplementation.h"
#include "Engine/session/FileSessionViewData.h"
#include "Engine/session/ViewRange.h"
#include "Engine/session/WaveViewModelOutput.h"
#include "Engine/settings/NoteMath.h"
#include "Engine/viewmodel/StatusbarHost.h"
#include "Engine/viewmodel/StatusbarInfo.h"
#include "views/wave/WaveNavigation.h"

#include <algorithm>

using NoteMath::roundToInt;

int WaveViewBase::setHover(int x, bool show, int y, bool snap)
{
    hoverTime = timeOfPixel(x);
    bool snapped = false;
    if (x >= 0 && x < width && snap && snapHover) {
        const int first = std::max(x - 5, 0);
        const int last = std::min(x + 5, width) - 1;
        float best = -100000.0f;
        int bestColumn = -1;
        for (int column = first; column <= last; ++column) {
            const int index = column - leftOffset;
            if (index < 0 || index >= output->dataColumns.length() || output->ringSize <= 0)
                continue;
            const WaveColumnSummary& record = output->ring[static_cast<size_t>(output->slotOf(output->columnRange.start + index))];
            if (record.peakDb > best) {
                best = record.peakDb;
                bestColumn = column;
            }
        }
        if (bestColumn >= 0) {
            hoverValue = best;
            y = rowOfValue(best);
            x = bestColumn;
            snapped = true;
        }
        // Without any column of the window in the ring the readout is the unsnapped one below,
        // rather than a level left over from another place.
    }
    if (!snapped)
        hoverValue = valueOfRow(y);
    hoverX = show ? x : -1;
    hoverY = show ? y : -1;
    return x;
}

StatusbarInfo* WaveViewBase::getFileSession()
{
    return &session->getViewData().hoverInfo;
}

void WaveViewBase::fillStatusbarInfo(StatusbarInfo* info)
{
    info->setTime(hoverTime, session->getImplementation()->getTimeFormatter());
    // A level text only in the decibel layouts: there hoverValue is a level in dB; in the linear
    // layouts it is an amplitude, which the level text cannot show.
    if (useDb && hoverValue < 0.0 && levelReadout)
        info->setLevelDb(hoverValue);
    else
        info->levelText.clear();
}

void WaveViewBase::endHover()
{
    WaveNavigation::clearHoverSpectrumFrame(session);
}

void WaveViewBase::setCursorAtPixel(int x)
{
    FreqViewModelInput& input = session->getViewData().freqViewInput;
    const int frame =
        x < 0 ? -1 : static_cast<int>((x - viewRange->centrePixel) * viewRange->framesPerPixel + viewRange->centreFrame);
    input.spectrumFrame = frame;
    input.markDirty(FreqViewModelInput::DirtyLevel::SpectrumMarker);
    if (input.useHoverCursor)
        WaveNavigation::refreshState(session, 6);
}

void WaveViewBase::setUICursor(const int point[2], bool moveSpectrumMarker, bool hasSecondCoordinate, bool refresh)
{
    setUICursor(QPoint(point[0], point[1]), moveSpectrumMarker, hasSecondCoordinate, refresh);
}

void WaveViewBase::setUICursor(const QPoint& point, bool moveSpectrumMarker, bool hasSecondCoordinate, bool)
{
    QPoint p = point;
    adjustUICursorPoint(p);
    setHover(p.x(), moveSpectrumMarker, hasSecondCoordinate ? p.y() : -1, true);
    if (session->getViewData().freqViewInput.useHoverCursor)
        if (StatusbarHost* host = StatusbarHost::instance())
            host->showReadout(this);
    if (hasSecondCoordinate)
        broadcastUICursor();
    if (moveSpectrumMarker)
        setCursorAtPixel(p.x());
    requestUpdate();
}

void WaveViewBase::clearHover(bool)
{
    hoverTime = timeOfPixel(-1);
    hoverValue = valueOfRow(height);
    hoverX = -1;
    hoverY = -1;
    requestUpdate();
}
