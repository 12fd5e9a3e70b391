#include "views/framework/RangedViewBase.h"

#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/audio/AppEngine.h"
#include "Engine/audio/AppEngineStatesPlaybackFile.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionViewData.h"
#include "Engine/session/WaveViewModelOutput.h"
#include "rhi/RhiChildWindowInput.h"

#include <QPoint>

#include <cmath>
#include <cstdlib>

int RangedViewBase::edgeGrabDistance = 4;
int RangedViewBase::rulerMinBracketWidth = 12;
int RangedViewBase::rulerMarkHalfWidth = 6;

RangedViewBase::RangedViewBase(FileSession* session_, MultiRhiWindow* parent, int paneId)
    : RhiChildWindow(parent, paneId), session(session_)
{
}

RangedViewBase::Mapping RangedViewBase::getRangeInfo() const
{
    const FreqViewModelInput& input = session->getViewData().freqViewInput;
    return Mapping{input.visibleFrameSpan, input.centreFrame, input.pixelsPerFrame, input.framesPerPixel,
                   input.centrePixel};
}

bool RangedViewBase::isNearSelectionEdge(const QPoint& point)
{
    const FrameRange selection = session->getViewData().timeSelection.selection;
    if (selection.start >= selection.end)
        return false;
    const Mapping m = getRangeInfo();
    const int coordinate = isTimeAxisHorizontal() ? point.x() : point.y();
    auto pixelOf = [&m](int frame) { return static_cast<int>((frame - m.centreFrame) * m.pixelsPerFrame + m.centrePixel); };
    if (std::abs(coordinate - pixelOf(selection.start)) < edgeGrabDistance)
        return true;
    return std::abs(coordinate - pixelOf(selection.end)) < edgeGrabDistance;
}

void RangedViewBase::clearUICursor()
{
    const int none[2] = {-1, -1};
    setUICursor(none, true, true, true);
}

int RangedViewBase::setDragAnchor(int, bool, int)
{
    return 0;
}

void RangedViewBase::setUICursor(const int point[2], bool moveSpectrumMarker, bool hasSecondCoordinate, bool)
{
    setDragAnchor(point[0], moveSpectrumMarker, hasSecondCoordinate ? point[1] : -1);
    session->getViewData().freqViewInput.markDirty(FreqViewModelInput::DirtyLevel::SpectrumMarker);
    if (hasSecondCoordinate)
        broadcastUICursor();
    if (moveSpectrumMarker)
        setCursorAtPixel(point[0]);
}

void RangedViewBase::startAutoScroll()
{
    input()->startTimer();
}

void RangedViewBase::stopAutoScroll()
{
    input()->stopTimer();
}

std::optional<double> RangedViewBase::cursorSeconds(const FileSession* session)
{
    if (session == nullptr)
        return std::nullopt;
    const TimeSelectionModel& time = session->getViewData().timeSelection;
    if (time.cursorFrame < 0)
        return std::nullopt;
    return time.cursorFrame * time.getSecondsPerFrame();
}

std::optional<std::pair<double, double>> RangedViewBase::selectionSeconds(const FileSession* session)
{
    if (session == nullptr)
        return std::nullopt;
    const TimeSelectionModel& time = session->getViewData().timeSelection;
    const FrameRange selection = time.getSelection();
    if (selection.isEmpty())
        return std::nullopt;
    return std::make_pair(selection.start * time.getSecondsPerFrame(), selection.end * time.getSecondsPerFrame());
}

int RangedViewBase::playbackFrame(const FileSession* session)
{
    AppEngine* engine = session != nullptr ? session->getAppEngine() : nullptr;
    if (engine == nullptr || engine->getCurrentFileSession() != session ||
        dynamic_cast<AppEngineStates::PlaybackFile*>(engine->getCurrentState()) == nullptr)
        return -1;
    return session->getViewData().timeSelection.publishedCursor;
}

void RangedViewBase::notePlayhead(int frame)
{
    if (frame < 0)
        playhead.reset();
    else
        playhead = frame * session->getViewData().timeSelection.getSecondsPerFrame();
}

void RangedViewBase::setCursorPixel(double x)
{
    cursorPixel = std::floor(x);
}

void RangedViewBase::updateCursorPixel(WaveViewModelOutput* output)
{
    FileSessionViewData& view = session->getViewData();
    const int cursor = view.waveModel.cursorFrame;
    if (cursor < 0) {
        cursorPixel = -1.0;
        return;
    }
    const WaveViewModelOutput& o = output ? *output : view.waveOutput;
    cursorPixel = std::floor((cursor - o.centreFrame) * o.pixelsPerFrame + o.centrePixel);
}
